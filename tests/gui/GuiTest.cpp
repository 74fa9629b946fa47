/*
 * Shared machinery for the GUI tests. A modal dialog hook answers file, message and about dialogs
 * immediately, using answers queued by the tests, and records what message and about boxes showed.
 * WaitUntil pumps the event loop until a condition holds or a deadline passes. FrameTest's SetUp
 * makes sure a main frame is ready to draw and captures reported errors; its TearDown returns that
 * frame to its start-up state or forgets a frame the test closed. RenderCanvas draws the canvas,
 * reads back its pixels and keeps the GL matrices, so Project maps model points into the image of
 * the latest render.
 */
#include "tests/gui/GuiTest.h"

#include <GL/glu.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/weakref.h>

#include <chrono>
#include <thread>

#include "app/AboutDialog.h"
#include "app/MyApp.h"
#include "app/WrappingMessageDialog.h"
#include "model/ErrorReporting.h"

namespace guitest {

// The handler put back when a fixture ends its error capture.
ErrorHandler appErrorHandler;
wxSize initialClientSize;
std::vector<MessageBoxRecord> messageBoxes;
std::vector<AboutRecord> aboutBoxes;

namespace {

// The path for the next file dialog; one dialog consumes it, and an empty value cancels that
// dialog.
std::string nextFileAnswer;
// The answer of the next question box; 0 answers No.
int nextQuestionAnswer = 0;
// When set, the next message box is recorded but returns wxID_NONE, which tells wxWidgets to show
// it normally; the flag then clears.
bool showNextMessageBox = false;

// Only direct children are examined; with several buttons, the id and rectangle kept are those of
// the last one.
void CollectAbout(wxWindow* window, AboutRecord& record) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            record.texts.push_back(text->GetLabel());
            record.textRects.push_back(text->GetRect());
            record.textBestSizes.push_back(text->GetBestSize());
            record.textStyles.push_back(text->GetWindowStyleFlag());
        }
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            record.buttons.push_back(button->GetLabel());
            record.buttonId = button->GetId();
            record.buttonRect = button->GetRect();
        }
        if (dynamic_cast<wxStaticBitmap*>(child)) {
            record.hasIcon = true;
            record.iconRect = child->GetRect();
        }
    }
}

// Answers every modal dialog at once, so that no test can hang on one.
class AnsweringHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            const std::string path = nextFileAnswer;
            nextFileAnswer.clear();
            if (path.empty()) return wxID_CANCEL;
            // The toolkit's chooser takes the name over asynchronously.
            const wxString wanted = wxString::FromUTF8(path);
            files->SetPath(wanted);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            // Polls for up to three seconds, yielding each millisecond; wxID_OK is returned even
            // if the path never arrives.
            while (files->GetPath() != wanted && std::chrono::steady_clock::now() < deadline) {
                wxTheApp->Yield(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messageBoxes.push_back({box->GetCaption(), box->GetMessage(),
                                    box->GetMessageDialogStyle(), box->GetParent(),
                                    dynamic_cast<WrappingMessageDialog*>(box) != nullptr});
            if (showNextMessageBox) {
                showNextMessageBox = false;
                return wxID_NONE;
            }
            // Boxes without Yes/No are acknowledged with OK; a question takes the queued answer, 0
            // becoming No, and the queue resets to 0.
            if (!(box->GetMessageDialogStyle() & wxYES_NO)) return wxID_OK;
            const int answer = nextQuestionAnswer == 0 ? wxID_NO : nextQuestionAnswer;
            nextQuestionAnswer = 0;
            return answer;
        }
        if (dynamic_cast<AboutDialog*>(dialog)) {
            AboutRecord record;
            record.size = dialog->GetSize();
            record.title = dialog->GetTitle();
            record.style = dialog->GetWindowStyleFlag();
            record.clientSize = dialog->GetClientSize();
            CollectAbout(dialog, record);
            aboutBoxes.push_back(record);
            return wxID_OK;
        }
        // Any other dialog is cancelled.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

AnsweringHook hook;
bool hookRegistered = false;

// The main frame the tests drive; empty once it is deleted.
wxWeakRef<MyFrame> drivenFrame;

// Whether that frame is neither deleted nor closed and waiting for deletion.
bool MainFrameOpen() {
    // The weak reference empties on deletion, and a closed frame waiting for idle-time deletion
    // also counts as not open.
    return drivenFrame && !wxTheApp->IsScheduledForDestruction(drivenFrame.get());
}

// Lets a closed main frame finish going (the toolkit deletes it at idle time)
// and clears the pointers to it and its view; figures left behind go too, so
// that the next frame starts as start-up does.
void ForgetClosedFrame() {
    WaitUntil([] { return !drivenFrame; });
    mainFrame = nullptr;
    mainCanvas = nullptr;
    skeletons.clear();
}

// Opens a fresh main frame if the last one was ended, waits until its view can
// draw, and gives the view room enough for figures to cover several pixels.
bool ReadyMainFrame() {
    if (!MainFrameOpen()) {
        ForgetClosedFrame();
        drivenFrame = static_cast<MyApp*>(wxTheApp)->OpenMainFrame();
    }
    if (!WaitUntil([] { return Internals(mainCanvas).IsGLReady(); })) return false;
    // The client height must exceed 500 before the view counts as ready, since resizing takes
    // effect through the event loop.
    mainFrame->SetClientSize(900, 600);
    return WaitUntil([] { return mainCanvas->GetClientSize().y > 500; });
}

// Matrices and viewport saved by the latest RenderCanvas; Project reads them, so it needs a render
// first.
GLdouble lastModelview[16];
GLdouble lastProjection[16];
GLint lastViewport[4];

}  // namespace

void DriveMainFrame() { drivenFrame = mainFrame; }

// Each round yields, runs idle handlers, and only then tests the condition, so even a zero timeout
// checks it once after pumping.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void Pump(int ms) {
    // The condition never holds, so this pumps events for the whole interval.
    WaitUntil([] { return false; }, ms);
}

void Tick() {
    // A timer event is sent directly to the frame, advancing the animation one step without
    // waiting on the real timer.
    wxTimerEvent tick(*Internals(mainFrame).animationTimer);
    mainFrame->GetEventHandler()->ProcessEvent(tick);
}

void Choose(int id) {
    wxMenuItem* item = Internals(mainFrame).menuBar->FindItem(id);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(mainFrame);
    // As a real menu click does, a checkable item flips before the event is sent, and the event
    // carries the new state.
    if (item && item->IsCheckable()) {
        item->Check(!item->IsChecked());
        event.SetInt(item->IsChecked());
    }
    mainFrame->GetEventHandler()->ProcessEvent(event);
}

void AnswerFileDialog(const std::string& path) {
    // The hook is registered lazily, once, on the first queued answer.
    if (!hookRegistered) {
        hook.Register();
        hookRegistered = true;
    }
    nextFileAnswer = path;
}

void AnswerQuestion(int id) { nextQuestionAnswer = id; }

void ShowNextMessageBox() { showNextMessageBox = true; }

bool Open(const std::string& path) {
    const size_t before = skeletons.size();
    AnswerFileDialog(path);
    Choose(wxID_OPEN);
    // Success means exactly one new skeleton appeared.
    return skeletons.size() == before + 1;
}

void Export(const std::string& path) {
    AnswerFileDialog(path);
    Choose(ID_EXPORT);
}

std::string DataPath(const std::string& name) {
    return std::string(KELVORA_TEST_DATA) + "/" + name;
}

void FrameTest::SetUp() {
    // Queued answers and records from an earlier test are cleared so none leaks into this one.
    AnswerFileDialog("");
    AnswerQuestion(0);
    showNextMessageBox = false;
    messageBoxes.clear();
    aboutBoxes.clear();
    // Errors are collected into the fixture's list until TearDown restores the app's handler.
    SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
    ASSERT_TRUE(ReadyMainFrame()) << "no main frame ready to draw";
}

void FrameTest::TearDown() {
    SetErrorHandler(appErrorHandler);  // the capture ends with the fixture
    // A box of the toolkit's own would run off the screen with a long path.
    for (const MessageBoxRecord& box : messageBoxes)
        EXPECT_TRUE(box.wraps) << "a box that does not wrap long words: " << box.message;
    if (!MainFrameOpen()) {
        ForgetClosedFrame();  // ended by the test: the next test opens another
        return;
    }
    MyFrame::TestAccess f = Internals(mainFrame);
    f.animationTimer->Stop();
    // Shows the file list, toolbar and status bar again by choosing any that are unchecked.
    for (const int id : {ID_SHOW_FILE_LIST, ID_SHOW_TOOLBAR, ID_SHOW_STATUSBAR})
        if (!f.menuBar->IsChecked(id)) Choose(id);
    // Selecting every entry makes the following Close remove all figures.
    for (int i = 0; i < f.fileList->GetCount(); ++i) f.fileList->Select(i, true);
    Choose(wxID_CLOSE);
    if (!f.cycle) Choose(ID_CYCLE);
    if (mainCanvas->solid) Choose(ID_SOLID);
    f.clock = PlaybackClock();
    mainCanvas->ResetView();
    mainFrame->SetStatusText("Welcome to Kelvora 2!", 0);
    f.UpdateTimeDisplay();
    AnswerFileDialog("");
    // Lets the events from the resets settle before the next test.
    Pump(5);
}

wxString FrameTest::StatusText(int field) const {
    wxStatusBar* bar = mainFrame->GetStatusBar();
    return bar ? bar->GetStatusText(field) : wxString("<no status bar>");
}

wxColour Pixels::At(int x, int y) const {
    // The buffer holds row-major RGB triples in glReadPixels order, so y counts up from the bottom
    // row; for width 900, (2, 1) starts at byte (900 + 2) * 3 = 2706.
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return wxColour(rgb[i], rgb[i + 1], rgb[i + 2]);
}

int Pixels::Count(
    const std::function<bool(unsigned char, unsigned char, unsigned char)>& test) const {
    int n = 0;
    // The i + 2 bound stops the loop before a trailing partial triple.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (test(rgb[i], rgb[i + 1], rgb[i + 2])) ++n;
    return n;
}

int Pixels::CountExact(unsigned char r, unsigned char g, unsigned char b) const {
    return Count([=](unsigned char pr, unsigned char pg, unsigned char pb) {
        return pr == r && pg == g && pb == b;
    });
}

bool Pixels::NearExact(int x, int y, int radius, unsigned char r, unsigned char g,
                       unsigned char b) const {
    // Scans a square of side 2 * radius + 1 around (x, y), skipping points outside the image.
    for (int py = y - radius; py <= y + radius; ++py)
        for (int px = x - radius; px <= x + radius; ++px)
            if (px >= 0 && py >= 0 && px < width && py < height && At(px, py) == wxColour(r, g, b))
                return true;
    return false;
}

Pixels RenderCanvas() {
    Pixels pixels;
    // If the context cannot be made current, the result has no pixel data.
    if (!Internals(mainCanvas).MakeCurrent()) return pixels;
    Internals(mainCanvas).Render();
    // glFinish waits until the drawing is complete before the state and pixels are read.
    glFinish();
    glGetDoublev(GL_MODELVIEW_MATRIX, lastModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, lastProjection);
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    pixels.width = lastViewport[2];
    pixels.height = lastViewport[3];
    pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height * 3);
    // An alignment of 1 keeps rows unpadded; at width 901 a row is 2703 bytes, which default
    // 4-byte packing would pad.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer is read because that is where Render drew.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
    return pixels;
}

wxRealPoint Project(double x, double y, double z) {
    GLdouble wx = 0, wy = 0, wz = 0;
    // The result is in window coordinates with the origin at the bottom left, matching Pixels
    // rows; depth is dropped.
    gluProject(x, y, z, lastModelview, lastProjection, lastViewport, &wx, &wy, &wz);
    return wxRealPoint(wx, wy);
}

}  // namespace guitest
