/*
 * Drives the main frame through opening and closing motion files, and checks the list entries,
 * figures, status text and playback state that result. WriteClip builds small one-joint clips in a
 * temporary directory. AnimationControlsEnabled checks that the Animation menu and its toolbar
 * buttons agree. ClickEntry sends a left click to one list entry. Each test issues a command with
 * Open or Choose, then reads the frame through Internals, the skeletons vector and the list right
 * away. The playback tests depend on Open leaving the clock and timer alone, and on the close of
 * the last figure stopping them.
 */
#include <wx/toolbar.h>

#include <sstream>

#include "model/FigureColour.h"
#include "tests/TempDir.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

// A one-joint clip of `frames` frames `frameTime` apart, as `name` in `dir`.
std::string WriteClip(const TempDir& dir, const std::string& name, int frames,
                      const std::string& frameTime) {
    std::ostringstream text;
    text << "HIERARCHY\nROOT A\n{\n OFFSET 0 0 0\n CHANNELS 1 Xposition\n End Site\n {\n"
            "  OFFSET 0 1 0\n }\n}\nMOTION\nFrames: "
         << frames << "\nFrame Time: " << frameTime << "\n";
    for (int i = 0; i < frames; ++i) text << i << "\n";
    // Open takes the returned path of the written file.
    return dir.Write(name, text.str());
}

// The answer is the enabled state of menu 1 (Animation). Each listed toolbar button must match it,
// but only when the frame has a toolbar at all.
bool AnimationControlsEnabled() {
    bool on = Internals(mainFrame).menuBar->IsEnabledTop(1);
    if (Internals(mainFrame).toolBar) {
        // The toolbar's Reset button follows the animation controls, although its menu item sits
        // in the View menu and stays enabled.
        for (int id : {ID_PLAY_BACKWARD, ID_STEP_BACKWARD, ID_PAUSE, ID_STEP_FORWARD,
                       ID_PLAY_FORWARD, ID_RESET_VIEW}) {
            EXPECT_EQ(Internals(mainFrame).toolBar->GetToolEnabled(id), on) << id;
        }
    }
    return on;
}

// A click of the left button on entry `i` of the list, at `x`; the entries
// live in the list's child window.
void ClickEntry(int i, int x) {
    wxRect rect;
    ASSERT_TRUE(Internals(mainFrame).fileList->GetItemRect(i, rect));
    // The mouse events go to the list's first child window, not to the list.
    wxWindow* entries = Internals(mainFrame).fileList->GetChildren()[0];
    // Aiming at the vertical middle of the entry's rectangle keeps the click inside entry i,
    // whatever the row height.
    const wxPoint point(x, rect.y + rect.height / 2);
    // A down event followed by an up event makes one click. SetLeftDown marks the button as held
    // only on the down event.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        event.SetEventObject(entries);
        // ProcessEvent runs the handlers before it returns, so the selection or check mark has
        // already changed when ClickEntry ends.
        entries->GetEventHandler()->ProcessEvent(event);
    }
}

}  // namespace

using OpenCloseTest = FrameTest;

TEST_F(OpenCloseTest, OpenAddsACheckedEntryInTheFiguresColour) {
    // errors[0] is streamed only when errors is not empty, so a failure without an error message
    // never indexes an empty vector.
    ASSERT_TRUE(Open(DataPath("two_joints.bvh"))) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(skeletons.size(), 1u);
    ASSERT_EQ(list()->GetCount(), 1);
    const Skeleton& figure = *skeletons[0];
    EXPECT_EQ(figure.name, "two_joints");
    EXPECT_EQ(list()->GetItemText(0), "two_joints");
    EXPECT_EQ(list()->GetItemTextColour(0), wxColour(figure.red, figure.green, figure.blue));
    EXPECT_TRUE(list()->IsChecked(0));
    // The status shows the file name and the clip's duration.
    EXPECT_EQ(StatusText(0), "two_joints.bvh  / duration 1 s /");
    EXPECT_TRUE(AnimationControlsEnabled());
    EXPECT_TRUE(errors.empty());

    // The same file again: a second figure of the same name.
    ASSERT_TRUE(Open(DataPath("capture/01_01.bvh")));
    // Opening another file in between shows that new entries are appended at the end and that a
    // repeated name is kept as it is.
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_EQ(list()->GetCount(), 3);
    EXPECT_EQ(list()->GetItemText(2), "two_joints");
    EXPECT_EQ(skeletons[2]->name, "two_joints");
    EXPECT_EQ(list()->GetItemText(1), "01_01");
    EXPECT_EQ(skeletons[1]->root->name, "Hips");

    // Each entry reads on the list's background.
    const wxColour background = list()->GetBackgroundColour();
    const Rgb behind{background.Red(), background.Green(), background.Blue()};
    // Every open figure's colour must reach a contrast ratio of at least 4.5 against the list's
    // background.
    for (const auto& f : skeletons)
        EXPECT_GE(ContrastRatio(Rgb{f->red, f->green, f->blue}, behind), 4.5)
            << wxColour(f->red, f->green, f->blue).GetAsString() << " on "
            << background.GetAsString();
}

TEST_F(OpenCloseTest, OpenTouchesNeitherTimeNorPlayback) {
    // The test sets the clock to 13 steps and starts backward playback first, so it can detect any
    // reset or stop caused by Open.
    Internals(frame()).clock.SetSteps(13);
    Choose(ID_PLAY_BACKWARD);
    // With a 100000 ms interval the timer runs but never fires, so nothing but Open could change
    // the step count.
    Internals(frame()).animationTimer->Start(100000);  // running, but no tick during the test
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    EXPECT_EQ(Internals(frame()).clock.Steps(), 13);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    // The timer's id records the direction of playback, so an unchanged id means backward playback
    // survived the Open.
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_BACKWARD);
}

TEST_F(OpenCloseTest, CancelledDialogChangesNothing) {
    // An empty answer makes the file dialog return no path, as a cancel does.
    AnswerFileDialog("");
    Choose(wxID_OPEN);
    EXPECT_EQ(StatusText(0), "Welcome to Kelvora 2!");
    EXPECT_EQ(list()->GetCount(), 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(AnimationControlsEnabled());
}

TEST_F(OpenCloseTest, FailedReadAddsNothingAndLeavesLoading) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    Skeleton* first = skeletons[0].get();

    // broken.bvh fails to parse, so Open returns false and reports exactly one error.
    EXPECT_FALSE(Open(DataPath("broken.bvh")));
    ASSERT_EQ(errors.size(), 1u);
    // rfind with a start of 0 returns 0 only when errors[0] begins with the prefix, so the test
    // checks a prefix and not an exact line.
    EXPECT_EQ(errors[0].rfind("Parse error at " + DataPath("broken.bvh") + ":", 0), 0u)
        << errors[0];
    // The status keeps the "Loading..." text shown before the read. The earlier figure stays at
    // the same address, so nothing was replaced or reloaded.
    EXPECT_EQ(StatusText(0), "Loading...");
    ASSERT_EQ(list()->GetCount(), 1);
    ASSERT_EQ(skeletons.size(), 1u);
    EXPECT_EQ(skeletons[0].get(), first);
    EXPECT_TRUE(AnimationControlsEnabled());
}

// The duration is (frames − 1) × frame time, shown with five significant digits and no trailing
// zeros. For example, 11 × 1 s frames give 10 s, and 2 × 12.345678 s frames give 12.345678, which
// shows as 12.346.
TEST_F(OpenCloseTest, StatusShowsTheDurationWithFiveDigits) {
    const struct {
        const char* file;
        int frames;
        const char* frameTime;
        const char* text;
    } cases[] = {
        {"single.bvh", 1, "0.04", "single.bvh  / duration 0 s /"},
        {"ten.bvh", 11, "1", "ten.bvh  / duration 10 s /"},
        {"half.bvh", 2, "0.5", "half.bvh  / duration 0.5 s /"},
        {"long.bvh", 2, "12.345678", "long.bvh  / duration 12.346 s /"},
    };
    // One directory holds every clip. Each Open adds a figure, and the status shows the most
    // recent one.
    TempDir dir;
    for (const auto& c : cases) {
        EXPECT_TRUE(Open(WriteClip(dir, c.file, c.frames, c.frameTime))) << c.file;
        EXPECT_EQ(StatusText(0), c.text);
    }
}

TEST_F(OpenCloseTest, CloseSelectedRemovesExactlyTheSelectedEntries) {
    std::vector<Skeleton*> figures;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
        figures.push_back(skeletons.back().get());
    }
    // Check marks play no part in closing.
    list()->Check(1, false);
    // Entry 1 is selected while unchecked, so its removal shows that closing follows the selection
    // alone.
    list()->Select(1);
    list()->Select(3);
    Choose(wxID_CLOSE);

    ASSERT_EQ(list()->GetCount(), 3);
    ASSERT_EQ(skeletons.size(), 3u);
    // The surviving figures keep their order, their own colours and their check marks.
    const std::vector<Skeleton*> left = {figures[0], figures[2], figures[4]};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skeletons[i].get(), left[i]);
        EXPECT_EQ(list()->GetItemTextColour(i),
                  wxColour(left[i]->red, left[i]->green, left[i]->blue));
        EXPECT_TRUE(list()->IsChecked(i));
    }
    EXPECT_TRUE(AnimationControlsEnabled());

    // Nothing selected: nothing closes.
    for (int i = 0; i < 3; ++i) list()->Select(i, false);
    Choose(wxID_CLOSE);
    EXPECT_EQ(list()->GetCount(), 3);

    // Closing every entry empties both the list and the figures and turns the animation controls
    // off.
    for (int i = 0; i < 3; ++i) list()->Select(i);
    Choose(wxID_CLOSE);
    EXPECT_EQ(list()->GetCount(), 0);
    EXPECT_TRUE(skeletons.empty());
    EXPECT_FALSE(AnimationControlsEnabled());
}

TEST_F(OpenCloseTest, EachClickTogglesTheSelectionOfOneEntry) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    const std::vector<Skeleton*> figures = {skeletons[0].get(), skeletons[1].get(),
                                            skeletons[2].get()};
    // Twenty pixels from the right edge lands on the entry's text, away from the check box near x
    // = 12. A click there toggles the selection.
    const int label = list()->GetClientSize().x - 20;
    ClickEntry(0, label);
    ClickEntry(2, label);
    ClickEntry(1, label);
    // Entry 1 is clicked twice, so its selection switches on and then off again.
    ClickEntry(1, label);
    EXPECT_TRUE(list()->IsSelected(0));
    EXPECT_FALSE(list()->IsSelected(1));
    EXPECT_TRUE(list()->IsSelected(2));

    // A click on a check box changes the check mark, not the selection.
    ClickEntry(1, 12);
    EXPECT_FALSE(list()->IsChecked(1));
    EXPECT_FALSE(list()->IsSelected(1));
    EXPECT_TRUE(list()->IsSelected(0));

    // The second click on entry 0 deselects it, leaving only entry 2 selected, so the close
    // removes the third figure.
    ClickEntry(0, label);
    Choose(wxID_CLOSE);
    ASSERT_EQ(skeletons.size(), 2u);
    EXPECT_EQ(skeletons[0].get(), figures[0]);
    EXPECT_EQ(skeletons[1].get(), figures[1]);
}

// With the last figure closed Pause is off with the other animation commands:
// the playback stops as Pause stops it, and the next clip opens standing still.
TEST_F(OpenCloseTest, ClosingTheLastFigureDuringPlaybackStopsIt) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    // Two figures are open, so closing one of them leaves something to play.
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    Choose(ID_PLAY_FORWARD);
    // Waiting until the clock passes 0.07 s confirms that time is really moving before the first
    // close.
    ASSERT_TRUE(WaitUntil([&] { return Internals(frame()).clock.Time() > 0.07; }));
    list()->Select(0);
    Choose(wxID_CLOSE);  // one figure left: playback goes on
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(StatusText(0), "Playing forward...");

    list()->Select(0);
    Choose(wxID_CLOSE);
    EXPECT_FALSE(AnimationControlsEnabled());
    // Closing the last figure stops the timer, sets the clock to Stopped and shows "Stop" in the
    // status.
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).clock.GetState(), PlaybackClock::State::Stopped);
    EXPECT_EQ(StatusText(0), "Stop");
    const double stopped = Internals(frame()).clock.Time();
    // The program runs its events for 120 ms; an unchanged time afterwards shows that no tick
    // fired.
    Pump(120);
    EXPECT_EQ(Internals(frame()).clock.Time(), stopped);
    EXPECT_EQ(StatusText(1), FormatTimeText(stopped));

    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    // The new clip opens with the timer still stopped and the time still frozen.
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    Pump(120);
    EXPECT_EQ(Internals(frame()).clock.Time(), stopped);
    // Pause resumes in the direction played last.
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
}

TEST_F(OpenCloseTest, OpenWithTheStatusBarHiddenStillLoads) {
    Choose(ID_SHOW_STATUSBAR);
    // Hiding the status bar leaves the frame without one, so Open must load without writing a
    // status.
    ASSERT_EQ(Internals(frame()).statusBar, nullptr);
    EXPECT_TRUE(Open(DataPath("two_joints.bvh")));
    EXPECT_EQ(list()->GetCount(), 1);
    Choose(ID_SHOW_STATUSBAR);
    // When the bar is shown again, it carries the status of the file opened while it was hidden.
    EXPECT_EQ(StatusText(0), "two_joints.bvh  / duration 1 s /");
}
