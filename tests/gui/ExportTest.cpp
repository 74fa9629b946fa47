#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/listctrl.h>
#include <wx/renderer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/FileSizeLimit.h"
#include "tests/TempDir.h"
#include "tests/TestSupport.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

using namespace guitest;
namespace fs = std::filesystem;

namespace {

int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Ticks by hand until the export stops itself; returns the number of ticks.
int TickToTheEnd() {
    int ticks = 0;
    while (Internals(mainFrame).animationTimer->IsRunning() && ticks < 1000) {
        Tick();
        ++ticks;
    }
    return ticks;
}

// Every file below `dir` with its contents, by path relative to `dir`.
std::map<std::string, std::string> FilesBelow(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[fs::relative(entry.path(), dir).string()] =
            entry.is_directory() ? "(folder)" : ReadFileText(entry.path().string());
    return files;
}

// A real click on the check box of list entry `i`.
void ClickCheckBox(int i) {
    wxRect rect;
    ASSERT_TRUE(Internals(mainFrame).fileList->GetItemRect(i, rect));
    wxWindow* entries = Internals(mainFrame).fileList->GetChildren()[0];
    // The control draws its check boxes 5 pixels in from the left.
    const int x = 5 + wxRendererNative::Get().GetCheckBoxSize(entries).x / 2;
    const bool was = Internals(mainFrame).fileList->IsChecked(i);
    RealClick(entries, wxPoint(x, rect.y + rect.height / 2));
    ASSERT_NE(Internals(mainFrame).fileList->IsChecked(i), was);
}

}  // namespace

class ExportTest : public FrameTest {
protected:
    TempDir dir;
};

TEST_F(ExportTest, OneFigureOfFourSecondsGivesFrames0To99) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Choose(ID_STEP_FORWARD);
    Export(dir.path + "/scene.inc");

    // Frame 0 is written at once, before the first tick.
    EXPECT_EQ(Internals(frame()).exportSequence.dir, dir.path);
    EXPECT_EQ(Internals(frame()).exportSequence.file, "scene.inc");
    EXPECT_EQ(Internals(frame()).exportSequence.iniFile, "scene.ini");
    EXPECT_EQ(Internals(frame()).exportSequence.povFile, "scene.pov");
    EXPECT_EQ(Internals(frame()).exportSequence.endTime, 4);
    EXPECT_EQ(StatusText(0), "Exporting animation...");
    EXPECT_EQ(Internals(frame()).clock.Time(), 0.04);
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 1);
    EXPECT_TRUE(Internals(frame()).clock.IsExporting());
    EXPECT_TRUE(Internals(frame()).clock.IsForward());
    wxTimer* timer = Internals(frame()).animationTimer;
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetId(), ID_TIMER_EXPORT);
    EXPECT_EQ(timer->GetInterval(), 40);
    EXPECT_EQ(timer->GetOwner(), frame());
    EXPECT_TRUE(fs::exists(dir.path + "/export_walk/export_walk000.inc"));
    EXPECT_TRUE(fs::is_directory(dir.path + "/out"));
    EXPECT_NE(ReadFileText(dir.path + "/scene.inc").find("mod(frame_number, 100)"),
              std::string::npos);
    EXPECT_NE(ReadFileText(dir.path + "/scene.ini").find("\nFinal_Frame=99\n"), std::string::npos);

    // Frames 0 to 99, the ones the blob selects, and one more tick ends it.
    EXPECT_EQ(TickToTheEnd(), 100);
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 100);
    EXPECT_EQ(Internals(frame()).clock.Time(), 100 * 0.04);
    EXPECT_EQ(Internals(frame()).clock.GetState(), PlaybackClock::State::Stopped);
    EXPECT_EQ(StatusText(1), "Time:    4.000 s");
    EXPECT_TRUE(fs::exists(dir.path + "/export_walk/export_walk099.inc"));
    EXPECT_FALSE(fs::exists(dir.path + "/export_walk/export_walk100.inc"));
    EXPECT_EQ(LineCount(ReadFileText(dir.path + "/export_walk/export_walk050.inc")), 7 + 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ExportTest, TwoCheckedFiguresAndAnUncheckedOne) {
    ASSERT_TRUE(Open(DataPath("export_short.bvh")));
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    list()->Check(1, false);
    Choose(ID_CYCLE);  // off: the formula holds the last frame
    Export(dir.path + "/two");

    EXPECT_EQ(Internals(frame()).exportSequence.iniFile, "two.ini");
    EXPECT_EQ(Internals(frame()).exportSequence.povFile, "two.pov");
    EXPECT_EQ(Internals(frame()).exportSequence.endTime, 4);
    EXPECT_FALSE(fs::exists(dir.path + "/two_joints"));
    const std::string main = ReadFileText(dir.path + "/two");
    const size_t shortBlob = main.find("// export_short shot");
    const size_t walkBlob = main.find("// export_walk shot");
    EXPECT_NE(shortBlob, std::string::npos);
    EXPECT_LT(shortBlob, walkBlob);
    EXPECT_EQ(main.find("two_joints"), std::string::npos);
    EXPECT_NE(main.find("(frame_number < 50 ? frame_number : 49)"), std::string::npos);

    EXPECT_EQ(TickToTheEnd(), 100);
    // The 2 s clip gets files while the time has not passed its end.
    EXPECT_TRUE(fs::exists(dir.path + "/export_short/export_short49.inc"));
    EXPECT_FALSE(fs::exists(dir.path + "/export_short/export_short50.inc"));
    EXPECT_TRUE(fs::exists(dir.path + "/export_walk/export_walk099.inc"));
    EXPECT_NE(ReadFileText(dir.path + "/export_short/export_short49.inc")
                  .find("// export_short: frame 49,  blob components included from two\n"),
              std::string::npos);
}

// What the user does while an export runs changes nothing that it writes: it
// keeps the figures checked at its start, each through its whole clip, and the
// time keys leave its time alone. Its files equal those of an export left
// alone, byte for byte, and the view still follows the ticks.
TEST_F(ExportTest, TicksClosesAndTimeKeysMeanwhileChangeNothingWritten) {
    for (const char* clip :
         {"export_walk.bvh", "export_short.bvh", "two_joints.bvh", "export_pose.bvh"})
        ASSERT_TRUE(Open(DataPath(clip)));
    list()->Check(3, false);
    TempDir alone;
    Export(alone.path + "/scene.inc");
    EXPECT_EQ(TickToTheEnd(), 100);
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");

    Export(dir.path + "/scene.inc");
    Tick();
    ClickCheckBox(3);  // ticks a figure that has no folder in this export
    EXPECT_EQ(Internals(frame()).CheckedFigures().size(), 4u);
    Tick();
    ClickCheckBox(0);  // unticks the longest clip
    EXPECT_EQ(Internals(frame()).CheckedFigures().size(), 3u);
    Tick();
    // The time keys, as the user presses them, and the same commands from the
    // menu and the toolbar.
    RealKey(WXK_RIGHT);
    RealKey(WXK_LEFT);
    RealKey(WXK_LEFT);
    RealKey('T');
    RealKey(WXK_RIGHT, wxMOD_CONTROL);
    RealKey(WXK_LEFT, wxMOD_CONTROL);
    for (int id :
         {ID_STEP_FORWARD, ID_STEP_BACKWARD, ID_RESET_TIME, ID_PLAY_FORWARD, ID_PLAY_BACKWARD})
        Choose(id);
    EXPECT_EQ(StatusText(0), "Exporting animation...");
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_EXPORT);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).clock.Steps(), Internals(frame()).exportSequence.frame);
    EXPECT_EQ(StatusText(1), FormatTimeText(Internals(frame()).exportSequence.frame * 0.04));
    Tick();
    list()->Select(1);  // the 2 s clip goes while it still has frames to come
    Choose(wxID_CLOSE);
    ASSERT_EQ(skeletons.size(), 3u);
    TickToTheEnd();
    ParkPointer();

    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(fs::exists(dir.path + "/export_pose"));
    const auto undisturbed = FilesBelow(alone.path);
    EXPECT_EQ(undisturbed.size(), 6u + 100 + 50 + 25);  // two files, four folders, the frames
    EXPECT_EQ(FilesBelow(dir.path), undisturbed);
}

// One export at a time: Export while one runs, from the menu or by its key, is
// refused before its dialog, and the running export finishes as if left alone.
TEST_F(ExportTest, ExportWhileOneRunsIsRefusedAndTheFirstFinishesWhole) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    ASSERT_TRUE(Open(DataPath("export_short.bvh")));
    TempDir alone;
    Export(alone.path + "/scene.inc");
    EXPECT_EQ(TickToTheEnd(), 100);

    Export(dir.path + "/scene.inc");
    Tick();
    Tick();
    TempDir second;
    Export(second.path + "/other.inc");
    const std::string refusal =
        "Unable to export: an export is running, at frame 3 of 100. Pause stops it.";
    EXPECT_EQ(errors, std::vector<std::string>{refusal});
    EXPECT_EQ(StatusText(0), "Exporting animation...");
    // Keys go where the last click went.
    RealClick(mainCanvas, wxPoint(mainCanvas->GetClientSize().x / 2, 10));
    RealKey('E');
    ParkPointer();
    ASSERT_EQ(errors.size(), 2u);
    // The real timer ticked on meanwhile.
    EXPECT_EQ(errors[1].rfind("Unable to export: an export is running, at frame ", 0), 0u);
    EXPECT_NE(errors[1].find(" of 100. Pause stops it."), std::string::npos);
    EXPECT_EQ(StatusText(0), "Exporting animation...");
    EXPECT_EQ(Internals(frame()).exportSequence.dir, dir.path);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_EXPORT);

    TickToTheEnd();
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");
    EXPECT_EQ(FilesBelow(dir.path), FilesBelow(alone.path));
    EXPECT_TRUE(fs::is_empty(second.path));
    // The dialog was never asked: its answer is still waiting.
    Choose(ID_EXPORT);
    EXPECT_TRUE(fs::exists(second.path + "/other.inc"));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ExportTest, CancelLeavesEverythingAsItWas) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Choose(ID_PLAY_FORWARD);
    const wxString status = StatusText(0);
    const std::string lastExport = Internals(frame()).exportSequence.dir;
    Export("");
    EXPECT_EQ(StatusText(0), status);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_EQ(Internals(frame()).exportSequence.dir, lastExport);
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// An export of no figure would write files that render nothing: one box, before
// the file dialog, and whatever ran goes on.
TEST_F(ExportTest, NoFigureCheckedIsRefusedBeforeAnythingIsWritten) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    list()->Check(0, false);
    Choose(ID_PLAY_FORWARD);
    Export(dir.path + "/none.inc");

    EXPECT_EQ(errors, std::vector<std::string>{"Unable to export: no figure is checked"});
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_EQ(StatusText(0), "Export failed: nothing was written");
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_TRUE(Internals(frame()).clock.IsPlaying());
    // The dialog was never asked: its answer is still waiting.
    list()->Check(0, true);
    Choose(ID_EXPORT);
    EXPECT_TRUE(fs::exists(dir.path + "/none.inc"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ExportTest, AFrameFileThatCannotBeWrittenStopsBeforeTheErrorBox) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    // What the clock looked like when the error box came up.
    std::vector<std::string> seen;
    SetErrorHandler([&](const std::string& message) {
        seen.push_back(std::string(StatusText(0).utf8_str()) +
                       (Internals(frame()).animationTimer->IsRunning() ? " running" : " stopped") +
                       "|" + message);
    });
    const std::string figureDir = dir.path + "/export_walk";

    // Frame 0 inside the command: a folder stands at its file's name. The
    // start fails before the export takes the timer, so playback goes on.
    const std::string frame0 = figureDir + "/export_walk000.inc";
    fs::create_directories(frame0);
    Choose(ID_PLAY_FORWARD);
    Tick();
    const double playing = Internals(frame()).clock.Time();
    Export(dir.path + "/scene.inc");
    ASSERT_EQ(seen, std::vector<std::string>{"Export failed: nothing was written running|"
                                             "Unable to create file " +
                                             frame0 + ": a folder of that name is in the way"});
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 0);
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_GE(Internals(frame()).clock.Time(), playing);
    // Only what was there before is left.
    EXPECT_EQ(FilesBelow(dir.path),
              (std::map<std::string, std::string>{{"export_walk", "(folder)"},
                                                  {"export_walk/export_walk000.inc", "(folder)"}}));

    // On a tick: the timer stops before the box, and the frame number and the
    // time stay where they were.
    Choose(ID_PAUSE);
    fs::remove(frame0);
    seen.clear();
    Export(dir.path + "/scene.inc");
    Tick();
    Tick();
    ASSERT_EQ(Internals(frame()).exportSequence.frame, 3);
    const std::string frame3 = figureDir + "/export_walk003.inc";
    fs::create_directory(frame3);
    const double time = Internals(frame()).clock.Time();
    Tick();
    ASSERT_EQ(seen, std::vector<std::string>{"Export failed at frame 3 of 100 stopped|"
                                             "Unable to create file " +
                                             frame3 + ": a folder of that name is in the way"});
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 3);
    EXPECT_EQ(Internals(frame()).clock.Time(), time);
}

TEST_F(ExportTest, MainIncludeThatCannotBeWrittenLeavesPlaybackRunning) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    fs::create_directory(dir.path + "/scene.inc");
    Choose(ID_PLAY_FORWARD);
    Export(dir.path + "/scene.inc");
    EXPECT_EQ(errors, std::vector<std::string>{"Unable to create file " + dir.path +
                                               "/scene.inc: a folder of that name is in the way"});
    EXPECT_EQ(StatusText(0), "Export failed: nothing was written");
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    // The folder that was there before stays; the folders the export made go.
    EXPECT_EQ(FilesBelow(dir.path),
              (std::map<std::string, std::string>{{"scene.inc", "(folder)"}}));
}

// A start that fails on a file-size limit (ulimit -f) over an earlier export
// leaves every file of it as it was, says that it failed, and the program goes
// on: the limit's signal does not end it.
TEST_F(ExportTest, AStartThatFailsOverAnEarlierExportLeavesEveryFile) {
    struct sigaction action {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Export(dir.path + "/scene.inc");
    TickToTheEnd();
    ASSERT_EQ(StatusText(0), "Export finished: 100 frames");
    const std::map<std::string, std::string> earlier = FilesBelow(dir.path);
    ASSERT_TRUE(Open(DataPath("export_short.bvh")));
    Choose(ID_PLAY_FORWARD);
    {
        FileSizeLimit full(0, FileSizeLimit::Signal::AsSet);
        Export(dir.path + "/scene.inc");
    }
    EXPECT_EQ(errors,
              std::vector<std::string>{"Unable to create file " + dir.path +
                                       "/scene.inc: the file would be larger than the system "
                                       "allows"});
    EXPECT_EQ(StatusText(0), "Export failed: nothing was written");
    EXPECT_EQ(FilesBelow(dir.path), earlier);
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
}

// The save dialog asks before it replaces the main include file; a settings
// file of the same name beside it, when the main include file is not there, is
// asked about once more, and No leaves everything as it was.
TEST_F(ExportTest, ASettingsFileTheDialogDidNotAskAboutIsAskedAbout) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    dir.Write("scene.ini", "the user's own settings");
    Export(dir.path + "/scene.inc");
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].message, "The animation settings file scene.ini already exists in " +
                                           dir.path + ".\nDo you want to replace it?");
    EXPECT_EQ(messageBoxes[0].caption, "Export");
    EXPECT_TRUE(messageBoxes[0].style & wxYES_NO);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(FilesBelow(dir.path),
              (std::map<std::string, std::string>{{"scene.ini", "the user's own settings"}}));

    AnswerQuestion(wxID_YES);
    Export(dir.path + "/scene.inc");
    TickToTheEnd();
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");
    EXPECT_EQ(ReadFileText(dir.path + "/scene.ini").rfind(";\n; scene.ini - POV-Ray", 0), 0u);
    // Over its own earlier export, once the dialog has asked, nothing more is.
    Export(dir.path + "/scene.inc");
    TickToTheEnd();
    EXPECT_EQ(messageBoxes.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

// Two clips of one file name, opened from two folders: each keeps its own
// folder and files, the list still shows both names as they are, and the status
// tells the name the second one was exported under.
TEST_F(ExportTest, FiguresOfOneNameAreExportedApart) {
    TempDir clips;
    for (const char* folder : {"/a", "/b"}) fs::create_directory(clips.path + folder);
    fs::copy_file(DataPath("export_walk.bvh"), clips.path + "/a/walk.bvh");
    fs::copy_file(DataPath("export_short.bvh"), clips.path + "/b/walk.bvh");
    ASSERT_TRUE(Open(clips.path + "/a/walk.bvh"));
    ASSERT_TRUE(Open(clips.path + "/b/walk.bvh"));
    Export(dir.path + "/scene.inc");
    EXPECT_EQ(StatusText(0), "Exporting animation... (walk as walk_2)");
    EXPECT_EQ(TickToTheEnd(), 100);
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames (walk as walk_2)");
    EXPECT_EQ(list()->GetItemText(0), "walk");
    EXPECT_EQ(list()->GetItemText(1), "walk");
    EXPECT_TRUE(errors.empty());

    // Each folder holds the frames of its own clip: those of each clip exported
    // alone, under its export name.
    const auto files = FilesBelow(dir.path);
    EXPECT_EQ(files.size(), 2u + 3 + 100 + 50);
    const std::string main = files.at("scene.inc");
    EXPECT_NE(main.find("// walk shot"), std::string::npos);
    EXPECT_NE(main.find("// walk_2 shot"), std::string::npos);
    EXPECT_NE(main.find("concat(\"walk_2/walk_2\", str(fn, -2, 0)"), std::string::npos);
    for (const auto& [clip, name, frames] :
         {std::tuple{"export_walk.bvh", "walk", 100}, {"export_short.bvh", "walk_2", 50}}) {
        TempDir alone;
        ASSERT_TRUE(Open(DataPath(clip)));
        for (int i = 0; i + 1 < list()->GetCount(); ++i) list()->Check(i, false);
        Export(alone.path + "/scene.inc");
        TickToTheEnd();
        const std::string stem = fs::path(clip).stem().string();
        for (int k = 0; k < frames; k += 7) {
            // Numbered with as many digits as the clip's frame total has.
            std::string number = std::to_string(k);
            number.insert(0, std::to_string(frames).size() - number.size(), '0');
            std::string expected =
                ReadFileText(alone.path + "/" + stem + "/" + stem + number + ".inc");
            // The header names the figure as exported.
            const std::string own = "// " + stem + ": frame";
            expected.replace(expected.find(own), own.size(), "// " + std::string(name) + ": frame");
            EXPECT_EQ(files.at(std::string(name) + "/" + name + number + ".inc"), expected)
                << name << " frame " << k;
        }
    }
}

// Pause ends the export, and the status tells where: an unfinished export never
// looks finished.
TEST_F(ExportTest, PauseEndsTheExportAndASecondPausePlaysForward) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Choose(ID_PLAY_BACKWARD);
    Export(dir.path + "/scene.inc");
    Tick();
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Export stopped at frame 2 of 100");
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 2);

    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
    Tick();
    EXPECT_EQ(Internals(frame()).exportSequence.frame, 2);
    EXPECT_FALSE(fs::exists(dir.path + "/export_walk/export_walk002.inc"));
}

// Closing the last clip mid-export leaves the export running with its own
// figures; Pause must still reach it, and the animation commands go off once
// it has ended.
TEST_F(ExportTest, PauseStillStopsAnExportWhoseLastClipWasClosed) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Export(dir.path + "/scene.inc");
    Tick();
    list()->Select(0);
    Choose(wxID_CLOSE);
    ASSERT_TRUE(skeletons.empty());
    EXPECT_TRUE(Internals(frame()).menuBar->IsEnabledTop(1));
    EXPECT_TRUE(Internals(frame()).toolBar->GetToolEnabled(ID_PAUSE));
    Tick();
    // Keys go where the last click went: into the view, which a click alone
    // does not move.
    RealClick(mainCanvas, wxPoint(mainCanvas->GetClientSize().x / 2, 10));
    RealKey(WXK_SPACE);
    ParkPointer();
    // The real timer ticks too while the click and the key make their way.
    const int stoppedAt = Internals(frame()).exportSequence.frame;
    EXPECT_GE(stoppedAt, 3);
    EXPECT_LT(stoppedAt, 100);
    EXPECT_EQ(StatusText(0), "Export stopped at frame " + std::to_string(stoppedAt) + " of 100");
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_FALSE(Internals(frame()).menuBar->IsEnabledTop(1));
    EXPECT_FALSE(Internals(frame()).toolBar->GetToolEnabled(ID_PAUSE));

    // Left alone, the export runs to its end and then turns the commands off.
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Export(dir.path + "/again.inc");
    list()->Select(0);
    Choose(wxID_CLOSE);
    EXPECT_EQ(TickToTheEnd(), 100);
    EXPECT_EQ(StatusText(0), "Export finished: 100 frames");
    EXPECT_FALSE(Internals(frame()).menuBar->IsEnabledTop(1));
    EXPECT_TRUE(errors.empty());
}
