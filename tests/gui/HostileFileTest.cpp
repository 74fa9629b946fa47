#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;
namespace fs = std::filesystem;

// Files that would hang the program, exhaust its memory or overflow its numbers:
// each ends in one error box, and nothing waits for them.
class HostileFileTest : public FrameTest {
protected:
    TempDir dir;
};

TEST_F(HostileFileTest, OpenRefusesPipesDevicesAndEndlessClips) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    const std::string pipe = dir.path + "/pipe.bvh";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string endless = DataPath("infinite_clip.bvh");
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        // A pipe without a writer would block the open for good.
        {pipe, "Unable to open file " + pipe},
        // A device that never ends would fill the memory.
        {"/dev/zero", "Unable to open file /dev/zero"},
        {endless, "Parse error at " + endless +
                      ":13: Frame time too large: 3 frames of 1e+308 s make the clip too long "
                      "to measure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errors.clear();
        EXPECT_FALSE(Open(c.path));
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
        EXPECT_EQ(list()->GetCount(), 1);
        EXPECT_EQ(StatusText(0), "Loading...");
    }
}

// A pose whose points are not finite numbers ends the export like a frame file
// that cannot be created: the export stops first, then one box names the figure
// and the frame. The frames before it stay; the refused frame gets no file.
TEST_F(HostileFileTest, ExportEndsAtAPoseThatIsNotFinite) {
    SetErrorHandler([this](const std::string& message) {
        errors.push_back(
            std::string(StatusText(0).utf8_str()) +
            (Internals(frame()).animationTimer->IsRunning() ? " running|" : " stopped|") + message);
    });
    struct Case {
        const char* file;
        const char* figure;
        int frame;  // the first frame that overflows
        int frames;
    } cases[] = {
        {"overflow_offsets.bvh", "overflow_offsets", 0, 1},  // inside the Export command
        {"overflow_values.bvh", "overflow_values", 2, 3},    // on a tick of the timer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        errors.clear();
        ASSERT_TRUE(Open(DataPath(c.file)));
        const std::string out = dir.path + "/" + c.figure;
        ASSERT_TRUE(fs::create_directory(out));
        Export(out + "/scene.inc");
        ASSERT_TRUE(WaitUntil([this] { return !errors.empty(); }));
        Pump(150);  // several timer periods: no tick may write on
        const std::string status = c.frame == 0
                                       ? "Export failed: nothing was written"
                                       : "Export failed at frame " + std::to_string(c.frame) +
                                             " of " + std::to_string(c.frames);
        EXPECT_EQ(errors, std::vector<std::string>{
                              status + " stopped|Unable to export frame " +
                              std::to_string(c.frame) + " of the figure \"" + c.figure +
                              "\": its joint positions are too large to be written as numbers"});
        EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
        EXPECT_EQ(Internals(frame()).exportSequence.frame, c.frame);
        // A failure at frame 0 leaves nothing; a later one keeps what was written.
        EXPECT_EQ(fs::exists(out + "/scene.inc"), c.frame > 0);
        EXPECT_EQ(fs::exists(out + "/scene.ini"), c.frame > 0);
        const std::string frames = out + "/" + c.figure + "/" + c.figure;
        for (int k = 0; k < c.frame; ++k)
            EXPECT_TRUE(fs::exists(frames + std::to_string(k) + ".inc")) << k;
        EXPECT_FALSE(fs::exists(frames + std::to_string(c.frame) + ".inc"));
        list()->Select(0, true);
        Choose(wxID_CLOSE);
    }
}

// A clip of 1e308 s would give frames without end: refused before any directory
// or file is made, like a main include file that cannot be created.
TEST_F(HostileFileTest, ExportRefusesMoreFramesThanPovRayCanNumber) {
    ASSERT_TRUE(Open(DataPath("overlong_clip.bvh")));
    Choose(ID_PLAY_FORWARD);
    Export(dir.path + "/scene.inc");
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Unable to export the figure \"overlong_clip\": its clip of 1e+308 s "
                          "needs more than 1000000 frames, more than POV-Ray can number"});
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_EQ(StatusText(0), "Export failed: nothing was written");
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).animationTimer->GetId(), ID_TIMER_FORWARD);
}
