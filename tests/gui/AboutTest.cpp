#include "tests/gui/GuiTest.h"

using namespace guitest;

using AboutTest = FrameTest;

TEST_F(AboutTest, EachCommandBuildsAFreshFixedSizeBox) {
    Choose(ID_ABOUT);
    Choose(ID_ABOUT);
    ASSERT_EQ(aboutBoxes.size(), 2u);
    for (const AboutRecord& box : aboutBoxes) {
        EXPECT_EQ(box.size, wxSize(250, 165));
        EXPECT_EQ(box.title, "About Kelvora 2");
        EXPECT_FALSE(box.style & wxRESIZE_BORDER);
        EXPECT_FALSE(box.style & wxMAXIMIZE_BOX);
        EXPECT_FALSE(box.style & wxMINIMIZE_BOX);
        EXPECT_TRUE(box.hasIcon);
        ASSERT_EQ(box.texts.size(), 2u);
        EXPECT_TRUE(box.texts[0].StartsWith("Kelvora 2\n\n"));
        EXPECT_TRUE(box.texts[0].EndsWith(", 2003"));
        EXPECT_TRUE(box.texts[1].StartsWith(
            "A viewer for .bvh motion files, with export to\nfree ray tracer POV-Ray ("));
        EXPECT_TRUE(box.texts[1].EndsWith(")."));
        EXPECT_EQ(box.buttons, std::vector<wxString>{"Ok"});
        EXPECT_EQ(box.buttonId, wxID_OK);
    }
    // Nothing of either box stays behind.
    EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.size() == 1; }));
}
