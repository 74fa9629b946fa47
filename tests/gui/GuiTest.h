#pragma once

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Figures.h"
#include "app/FileList.h"
#include "app/Identifiers.h"
#include "app/MyFrame.h"
#include "app/MySplitter.h"
#include "model/ErrorReporting.h"
#include "model/Skeleton.h"
#include "tests/gui/Internals.h"
#include "view/MyGLCanvas.h"

// Readable failure messages.
inline void PrintTo(const wxString& text, std::ostream* os) {
    *os << '"' << text.utf8_str() << '"';
}
inline void PrintTo(const wxColour& colour, std::ostream* os) {
    *os << "rgb(" << int(colour.Red()) << ", " << int(colour.Green()) << ", " << int(colour.Blue())
        << ")";
}
inline void PrintTo(const wxSize& size, std::ostream* os) { *os << size.x << "x" << size.y; }

namespace guitest {

// The error handler that start-up connected (the error box).
extern ErrorHandler appErrorHandler;
// The main window's client size as start-up made it.
extern wxSize initialClientSize;

// The tests drive one main frame at a time: the one start-up opened until a
// test ends it as Exit does, then a fresh one for the next test. Called once
// after start-up.
void DriveMainFrame();

// Processes events (timers, paints, idle-time deletions) until `condition`
// holds or `timeoutMs` has passed; returns whether it holds.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);
// Processes events for about `ms` milliseconds.
void Pump(int ms);

// One tick of the frame's timer, whatever it runs for, delivered at once.
void Tick();

// Chooses a menu command as the toolkit does: a check item's mark flips
// before the command event reaches the frame.
void Choose(int id);

// The answer of the next file dialog: the path to choose, or empty to cancel.
void AnswerFileDialog(const std::string& path);
// The answer of the next question box (wxID_YES, wxID_NO); without one, No.
void AnswerQuestion(int id);
// Lets the next message box come up on the screen as the user sees it, still
// recorded; the test closes it itself.
void ShowNextMessageBox();
// Opens `path` through the Open command. Returns whether a figure was added.
bool Open(const std::string& path);
// Chooses the Export command and answers its dialog with `path` (empty cancels).
void Export(const std::string& path);
std::string DataPath(const std::string& name);

// Message boxes the program showed (answered at once with OK, or as a question
// with the answer given).
struct MessageBoxRecord {
    wxString caption;
    wxString message;
    long style = 0;
    wxWindow* parent = nullptr;
    bool wraps = false;  // one of the program's boxes that break long words
};
extern std::vector<MessageBoxRecord> messageBoxes;

// What the About box looked like while it was up (answered at once).
struct AboutRecord {
    wxSize size;
    wxString title;
    long style = 0;
    std::vector<wxString> texts;
    std::vector<wxString> buttons;
    int buttonId = 0;
    bool hasIcon = false;
    // Where the sizers put the controls, in client coordinates.
    wxSize clientSize;
    wxRect iconRect;
    std::vector<wxRect> textRects;
    std::vector<wxSize> textBestSizes;
    std::vector<long> textStyles;
    wxRect buttonRect;
};
extern std::vector<AboutRecord> aboutBoxes;

// Every test starts from the state right after start-up, as far as commands
// can restore it, with the view ready to draw; errors are captured into
// `errors` instead of boxes.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MyFrame* frame() const { return mainFrame; }
    FileList* list() const { return Internals(mainFrame).fileList; }
    wxString StatusText(int field) const;

    std::vector<std::string> errors;
};

// Reads the canvas as one frame of the current scene would paint it.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // bottom row first, as OpenGL reads it

    wxColour At(int x, int y) const;
    int Count(const std::function<bool(unsigned char, unsigned char, unsigned char)>& test) const;
    int CountExact(unsigned char r, unsigned char g, unsigned char b) const;
    // Whether a pixel of exactly this colour lies within `radius` of (x, y).
    bool NearExact(int x, int y, int radius, unsigned char r, unsigned char g,
                   unsigned char b) const;
};
Pixels RenderCanvas();
// Window coordinates (origin bottom left) of a world point under the camera of
// the last RenderCanvas().
wxRealPoint Project(double x, double y, double z);

}  // namespace guitest
