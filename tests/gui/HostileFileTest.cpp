#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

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
