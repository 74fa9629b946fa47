#include <dlfcn.h>
#include <wx/display.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>

#include "app/MessageText.h"
#include "model/ErrorReporting.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

constexpr wchar_t kCombiningAcute = 0x0301;

// The text as it shows: the break opportunities take no room.
wxString Shown(wxString text) {
    text.Replace(wxString(kInvisibleBreak), "");
    return text;
}

// The most characters between two places where a line may break; an accent
// belongs to the letter before it.
std::size_t LongestPiece(const wxString& text) {
    std::size_t longest = 0, piece = 0;
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\n' || c == kInvisibleBreak) {
            piece = 0;
        } else if (c != kCombiningAcute) {
            longest = std::max(longest, ++piece);
        }
    }
    return longest;
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// A main include file name of 253 characters: with ".ini" the settings file
// name is longer than a file system allows.
const std::string kLongName = Repeat("e", 253);

}  // namespace

// Long words get break opportunities that do not show; words no longer than
// the limit, and every other character, stay as they were.
TEST(MessageTextTest, LongWordsGetInvisibleBreaksAndNothingElseChanges) {
    struct Case {
        const char* what;
        std::string message;
        wxString shown;
        bool broken;  // whether the message has a word longer than the limit
    };
    const auto utf8 = [](const std::string& text) { return wxString::FromUTF8(text); };
    const std::string atLimit = "/tmp/" + Repeat("a", kLongestUnbrokenRun - 5);
    const std::string severalPaths = "The animation settings file " + Repeat("f", 60) +
                                     ".ini already exists in /tmp/" + Repeat("g", 40) + "/" +
                                     Repeat("h", 45) + ".\n\nDo you want to replace it?";
    // Precomposed and combining accents, two-byte and four-byte characters.
    const std::string accented = "Unable to open file /tmp/" + Repeat("\xC3\xA9", 40) +
                                 Repeat("e\xCC\x81", 40) + Repeat("\xE6\x97\xA5", 40) +
                                 Repeat("\xF0\x9F\x98\x80", 40);
    const Case cases[] = {
        {"short", "Unable to open file /nowhere.bvh", "Unable to open file /nowhere.bvh", false},
        {"empty", "", "", false},
        {"word at the limit", atLimit + " x", utf8(atLimit + " x"), false},
        {"line breaks only", "a\n\nb\n", "a\n\nb\n", false},
        {"253-character name", "Unable to create file /tmp/" + kLongName + ".ini",
         utf8("Unable to create file /tmp/" + kLongName + ".ini"), true},
        {"several paths", severalPaths, utf8(severalPaths), true},
        {"accented", accented, utf8(accented), true},
        {"not UTF-8", "/tmp/" + Repeat("\xE9", 40), "/tmp/" + wxString(wxUniChar(0xE9), 40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString text = MessageText(c.message);
        EXPECT_EQ(Shown(text), c.shown);
        EXPECT_EQ(text.Find(wxUniChar(kInvisibleBreak)) != wxNOT_FOUND, c.broken);
        EXPECT_LE(LongestPiece(text), kLongestUnbrokenRun);
        EXPECT_EQ(text.Find(wxString(kInvisibleBreak) + kCombiningAcute), wxNOT_FOUND);
    }
}

// A long path breaks after each '/', and a name longer than the limit within
// itself as well.
TEST(MessageTextTest, LongPathBreaksAfterEachSlash) {
    const wxString b(kInvisibleBreak);
    const std::size_t name = kLongestUnbrokenRun + 8;
    EXPECT_EQ(MessageText("at /tmp/" + Repeat("d", name) + "/x.bvh"),
              "at /" + b + "tmp/" + b + Repeat("d", kLongestUnbrokenRun) + b +
                  Repeat("d", name - kLongestUnbrokenRun) + "/" + b + "x.bvh");
}

namespace {

// The program reaches GTK only through wx, so the few GTK calls the test makes
// are looked up at run time.
template <typename Function>
Function* Gtk(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// The error box as GTK puts it on the screen: found by its title, measured
// once it is shown and its place has settled, then answered with OK.
class BoxMeasure : public wxTimer {
public:
    BoxMeasure() : deadline(std::chrono::steady_clock::now() + std::chrono::seconds(5)) {
        Start(kPollMs);
    }

    wxRect box;
    bool measured = false;

protected:
    void Notify() override {
        GtkWidget* const dialog = FindBox();
        if (!dialog) return;
        wxRect now;
        if (Gtk<int(GtkWidget*)>("gtk_widget_get_mapped")(dialog)) {
            GdkWindow* const window = Gtk<GdkWindow*(GtkWidget*)>("gtk_widget_get_window")(dialog);
            Gtk<int(GdkWindow*, int*, int*)>("gdk_window_get_origin")(window, &now.x, &now.y);
            now.width = Gtk<int(GdkWindow*)>("gdk_window_get_width")(window);
            now.height = Gtk<int(GdkWindow*)>("gdk_window_get_height")(window);
        }
        measured = !now.IsEmpty() && now == box;
        box = now;
        if (measured || std::chrono::steady_clock::now() > deadline) {
            Stop();
            Gtk<void(GtkWidget*, int)>("gtk_dialog_response")(dialog, kResponseOk);
        }
    }

private:
    struct ListNode {  // GList
        GtkWidget* data;
        ListNode* next;
        ListNode* prev;
    };
    static constexpr int kPollMs = 20;
    static constexpr int kResponseOk = -5;  // GTK_RESPONSE_OK

    static GtkWidget* FindBox() {
        GtkWidget* found = nullptr;
        ListNode* const all = Gtk<ListNode*()>("gtk_window_list_toplevels")();
        for (ListNode* node = all; node; node = node->next) {
            const char* const title =
                Gtk<const char*(GtkWidget*)>("gtk_window_get_title")(node->data);
            if (title && std::string(title) == "Error") found = node->data;
        }
        Gtk<void(ListNode*)>("g_list_free")(all);
        return found;
    }

    const std::chrono::steady_clock::time_point deadline;
};

class MessageBoxTest : public FrameTest {};

}  // namespace

// GTK wraps a box's text only where a line may break: without the breaks the
// box for a 253-character name was 2,118 pixels wide and started left of the
// screen.
TEST_F(MessageBoxTest, ErrorBoxForALongNameFitsTheScreen) {
    SetErrorHandler(appErrorHandler);
    ShowNextMessageBox();
    BoxMeasure measure;
    ShowError("Unable to create file /tmp/" + kLongName + ".ini: the name is too long");
    ASSERT_EQ(messageBoxes.size(), 1u);
    ASSERT_TRUE(measure.measured) << "the box did not come up";
    const wxRect screen = wxDisplay(frame()).GetGeometry();
    EXPECT_TRUE(screen.Contains(measure.box))
        << "box " << measure.box.x << "," << measure.box.y << " " << measure.box.width << "x"
        << measure.box.height << " on a screen of " << screen.width << "x" << screen.height;
}
