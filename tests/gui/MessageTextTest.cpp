#include <string>

#include "app/MessageText.h"
#include "tests/gui/GuiTest.h"

namespace {

std::string Repeat(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

}  // namespace

// What the user copies from a box is the message itself: a UTF-8 message
// comes back byte for byte, however long its words and whatever marks follow
// its letters.
TEST(MessageTextTest, Utf8MessagesStayAsWritten) {
    // Letters with marks that combine with them: an acute accent, the kana
    // voiced mark, a Devanagari vowel sign, a Hangul vowel after its leading
    // consonant and a Thai vowel.
    const std::string marked =
        "\x61\xCC\x81"
        "\xE3\x81\x8B\xE3\x82\x99"
        "\xE0\xA4\x95\xE0\xA4\xBE"
        "\xE1\x84\x80\xE1\x85\xA1"
        "\xE0\xB8\x81\xE0\xB8\xB4";
    const std::string messages[] = {
        "",
        "Unable to open file /nowhere.bvh",
        "a\n\nb\n",
        // A name of 253 characters, longer with ".ini" than a file system allows.
        "Unable to create file /tmp/" + Repeat("e", 253) + ".ini: the name is too long",
        "Unable to open file /tmp/" + Repeat("d/", 40) + Repeat(marked, 20) + ".bvh",
        "The animation settings file " + Repeat("f", 60) + ".ini already exists in /tmp/" +
            Repeat("\xF0\x9F\x98\x80", 40) + ".\nDo you want to replace it?",
    };
    for (const std::string& message : messages) {
        SCOPED_TRACE(message);
        EXPECT_EQ(std::string(MessageText(message).utf8_str()), message);
    }
}

// A file name that is not UTF-8 does not blank the message: its bytes show as
// Latin-1 characters, and so does the rest of that message.
TEST(MessageTextTest, OtherBytesShowAsLatin1) {
    const struct {
        std::string message;
        wxString shown;
    } cases[] = {
        {"/tmp/" + Repeat("\xE9", 40), "/tmp/" + wxString(wxUniChar(0xE9), 40)},
        {"caf\xC3\xA9 \xFF.bvh",
         wxString("caf") + wxUniChar(0xC3) + wxUniChar(0xA9) + " " + wxUniChar(0xFF) + ".bvh"},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageText(c.message), c.shown);
}
