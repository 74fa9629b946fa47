#include <dlfcn.h>
#include <wx/filedlg.h>

#include "app/MessageText.h"
#include "app/OverwriteQuestion.h"
#include "tests/TempDir.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

using OverwriteQuestionTest = FrameTest;

// Before the save dialog replaces a file it asks our question, whose text
// wraps, in place of GTK's, whose long names run off the screen: Replace takes
// the file, Cancel goes back to the dialog. The chooser asks as GTK does, by
// its "confirm-overwrite" signal, emitted here as the chooser emits it.
TEST_F(OverwriteQuestionTest, ReplaceTakesTheFileAndCancelChoosesAgain) {
    const auto emit = reinterpret_cast<void (*)(void*, const char*, ...)>(
        dlsym(RTLD_DEFAULT, "g_signal_emit_by_name"));
    ASSERT_NE(emit, nullptr);
    // GTK's answers: take the file name, or let the user choose again.
    constexpr int kAcceptFilename = 1;
    constexpr int kSelectAgain = 2;

    TempDir dir;
    const std::string name = std::string(190, 'l') + ".inc";
    const std::string existing = dir.Write(name, "");
    wxFileDialog dialog(mainFrame, "Export to file...", "", "", "*.inc",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    AskOwnOverwriteQuestion(dialog);
    const wxString wanted = wxString::FromUTF8(existing);
    dialog.SetPath(wanted);
    ASSERT_TRUE(WaitUntil([&] { return dialog.GetPath() == wanted; }));

    AnswerFileDialog("");  // the answering hook is on
    const struct {
        int answer;
        int result;
    } cases[] = {{wxID_YES, kAcceptFilename}, {wxID_NO, kSelectAgain}};
    for (const auto& c : cases) {
        messageBoxes.clear();
        AnswerQuestion(c.answer);
        int result = 0;
        emit(dialog.GetHandle(), "confirm-overwrite", &result);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(messageBoxes.size(), 1u);
        EXPECT_EQ(messageBoxes[0].caption, "Export");
        EXPECT_EQ(messageBoxes[0].message,
                  MessageText("The main include file " + name + " already exists in " + dir.path +
                              ".\nDo you want to replace it?"));
        EXPECT_TRUE(messageBoxes[0].style & wxYES_NO);
    }
    EXPECT_EQ(ReplaceQuestionText("main include file", "s.inc", "/tmp/a"),
              "The main include file s.inc already exists in /tmp/a.\nDo you want to replace it?");
}
