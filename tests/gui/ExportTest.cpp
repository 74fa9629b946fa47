#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/TempDir.h"
#include "tests/TestSupport.h"
#include "tests/gui/GuiTest.h"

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
    while (mainFrame->animationTimer->IsRunning() && ticks < 1000) {
        Tick();
        ++ticks;
    }
    return ticks;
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
    EXPECT_EQ(frame()->exportDir, dir.path);
    EXPECT_EQ(frame()->exportFile, "scene.inc");
    EXPECT_EQ(frame()->exportIniFile, "scene.ini");
    EXPECT_EQ(frame()->exportPovFile, "scene.pov");
    EXPECT_EQ(frame()->exportEndTime, 4);
    EXPECT_EQ(StatusText(0), "Exporting animation...");
    EXPECT_EQ(frame()->time, 0.04);
    EXPECT_EQ(frame()->exportFrame, 1);
    EXPECT_TRUE(frame()->playForward);
    wxTimer* timer = frame()->animationTimer;
    ASSERT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetId(), ID_TIMER_EXPORT);
    EXPECT_EQ(timer->GetInterval(), 40);
    EXPECT_EQ(timer->GetOwner(), frame());
    EXPECT_TRUE(fs::exists(dir.path + "/export_walk/export_walk000.inc"));
    EXPECT_TRUE(fs::is_directory(dir.path + "/out"));
    EXPECT_NE(ReadFileText(dir.path + "/scene.inc").find("mod(frame_number, 100)"),
              std::string::npos);
    EXPECT_NE(ReadFileText(dir.path + "/scene.ini").find("\nFinal_Frame=99\n"), std::string::npos);

    // 100 steps sum to just above 4 s: frames 0 to 99, and one more tick stops.
    EXPECT_EQ(TickToTheEnd(), 100);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_EQ(frame()->exportFrame, 100);
    EXPECT_GT(frame()->time, 4);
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

    EXPECT_EQ(frame()->exportIniFile, "two.ini");
    EXPECT_EQ(frame()->exportPovFile, "two.pov");
    EXPECT_EQ(frame()->exportEndTime, 4);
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

TEST_F(ExportTest, CancelLeavesEverythingAsItWas) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Choose(ID_PLAY_FORWARD);
    const wxString status = StatusText(0);
    const std::string lastExport = frame()->exportDir;
    Export("");
    EXPECT_EQ(StatusText(0), status);
    EXPECT_TRUE(frame()->animationTimer->IsRunning());
    EXPECT_EQ(frame()->animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_EQ(frame()->exportDir, lastExport);
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(ExportTest, NoFigureCheckedStopsAtTheFirstTick) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    list()->Check(0, false);
    Export(dir.path + "/none.inc");

    EXPECT_EQ(frame()->exportEndTime, 0);
    EXPECT_TRUE(fs::is_directory(dir.path + "/out"));
    EXPECT_FALSE(fs::exists(dir.path + "/export_walk"));
    EXPECT_EQ(LineCount(ReadFileText(dir.path + "/none.inc")), 15);
    EXPECT_NE(ReadFileText(dir.path + "/none.ini").find("\nFinal_Frame=-1\n"), std::string::npos);
    EXPECT_EQ(frame()->time, 0.04);
    EXPECT_EQ(frame()->exportFrame, 1);
    // The real timer's first tick ends it.
    EXPECT_TRUE(WaitUntil([this] { return !frame()->animationTimer->IsRunning(); }));
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_EQ(frame()->exportFrame, 1);
}

TEST_F(ExportTest, AFrameFileThatCannotBeWrittenStopsBeforeTheErrorBox) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    // What the clock looked like when the error box came up.
    std::vector<std::string> seen;
    SetErrorHandler([&](const std::string& message) {
        seen.push_back(std::string(StatusText(0).utf8_str()) +
                       (frame()->animationTimer->IsRunning() ? " running" : " stopped") + "|" +
                       message);
    });
    const std::string figureDir = dir.path + "/export_walk";

    // Frame 0 inside the command: the figure's directory is taken by a file.
    std::ofstream(figureDir).put('x');
    Choose(ID_PLAY_FORWARD);
    Export(dir.path + "/scene.inc");
    const std::string frame0 = figureDir + "/export_walk000.inc";
    ASSERT_EQ(seen, std::vector<std::string>{"Stop stopped|Unable to create file " + frame0 +
                                             ". Disk full or write protection?"});
    EXPECT_EQ(frame()->exportFrame, 0);
    EXPECT_EQ(frame()->time, 0);

    // On a tick: the frame number and the time stay where they were. A full
    // disk counts as a file that could not be created.
    fs::remove(figureDir);
    seen.clear();
    Export(dir.path + "/scene.inc");
    Tick();
    Tick();
    ASSERT_EQ(frame()->exportFrame, 3);
    const std::string frame3 = figureDir + "/export_walk003.inc";
    const bool fullDisk = access("/dev/full", W_OK) == 0;
    if (fullDisk)
        fs::create_symlink("/dev/full", frame3);
    else
        fs::remove_all(figureDir);
    const double time = frame()->time;
    Tick();
    ASSERT_EQ(seen, std::vector<std::string>{"Stop stopped|Unable to create file " + frame3 +
                                             ". Disk full or write protection?"});
    EXPECT_EQ(frame()->exportFrame, 3);
    EXPECT_EQ(frame()->time, time);
}

TEST_F(ExportTest, MainIncludeThatCannotBeWrittenLeavesPlaybackRunning) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    if (access("/dev/full", W_OK) == 0)
        fs::create_symlink("/dev/full", dir.path + "/scene.inc");
    else
        fs::create_directory(dir.path + "/scene.inc");
    Choose(ID_PLAY_FORWARD);
    Export(dir.path + "/scene.inc");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Unable to create file " + dir.path + "/scene.inc. Disk full or write protection?");
    EXPECT_EQ(StatusText(0), "Playing forward...");
    EXPECT_EQ(frame()->animationTimer->GetId(), ID_TIMER_FORWARD);
    EXPECT_TRUE(frame()->animationTimer->IsRunning());
    EXPECT_FALSE(fs::exists(dir.path + "/scene.ini"));
}

TEST_F(ExportTest, PauseEndsTheExportAndASecondPausePlaysForward) {
    ASSERT_TRUE(Open(DataPath("export_walk.bvh")));
    Choose(ID_PLAY_BACKWARD);
    Export(dir.path + "/scene.inc");
    Tick();
    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_FALSE(frame()->animationTimer->IsRunning());
    EXPECT_EQ(frame()->exportFrame, 2);

    Choose(ID_PAUSE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    EXPECT_EQ(frame()->animationTimer->GetId(), ID_TIMER_FORWARD);
    Tick();
    EXPECT_EQ(frame()->exportFrame, 2);
    EXPECT_FALSE(fs::exists(dir.path + "/export_walk/export_walk002.inc"));
}
