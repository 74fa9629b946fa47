#include "tests/gui/GuiTest.h"

using namespace guitest;

using AboutTest = FrameTest;

TEST_F(AboutTest, EachCommandBuildsAFreshBoxOfAtLeastTheOldSize) {
    Choose(ID_ABOUT);
    Choose(ID_ABOUT);
    ASSERT_EQ(aboutBoxes.size(), 2u);
    for (const AboutRecord& box : aboutBoxes) {
        EXPECT_GE(box.size.x, 250);
        EXPECT_GE(box.size.y, 165);
        EXPECT_EQ(box.size, aboutBoxes[0].size);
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

    // The layout: icon 20 from the left and top, the first text beside it 15
    // from the top, the second text 10 below that row with centred lines, and
    // the button 80 from either side, 10 above the bottom.
    const AboutRecord& box = aboutBoxes[0];
    const wxSize client = box.clientSize;
    EXPECT_EQ(box.iconRect, wxRect(20, 20, 32, 32));
    ASSERT_EQ(box.textRects.size(), 2u);
    EXPECT_EQ(box.textRects[0].GetPosition(), wxPoint(72, 15));
    EXPECT_EQ(box.textRects[0].GetRight(), client.x - 1);
    const int row1Bottom = std::max(box.iconRect.GetBottom(), box.textRects[0].GetBottom());
    EXPECT_EQ(box.textRects[1].GetPosition(), wxPoint(0, row1Bottom + 1 + 10));
    EXPECT_EQ(box.textRects[1].width, client.x);
    EXPECT_TRUE(box.textStyles[1] & wxALIGN_CENTRE_HORIZONTAL);
    EXPECT_EQ(box.buttonRect.x, 80);
    EXPECT_EQ(box.buttonRect.width, client.x - 160);
    EXPECT_EQ(box.buttonRect.GetBottom(), client.y - 1 - 10);
    EXPECT_GE(box.buttonRect.GetTop(), box.textRects[1].GetBottom() + 1 + 10);
    // Each text shows whole: its unwrapped size fits where the box puts it,
    // inside the client area.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(box.texts[i]);
        EXPECT_LE(box.textBestSizes[i].x, box.textRects[i].width);
        EXPECT_LE(box.textBestSizes[i].y, box.textRects[i].height);
        EXPECT_LE(box.textRects[i].GetRight(), client.x - 1);
    }
    // Nothing of either box stays behind.
    EXPECT_TRUE(WaitUntil([] { return wxTopLevelWindows.size() == 1; }));
}
