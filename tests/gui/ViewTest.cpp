/*
 * Tests the frame's view commands: solid mode, hiding and showing the toolbar and status bar, the
 * file list's split and its remembered sash, and the view reset. The helpers poll the layout,
 * drive the splitter as a finished drag would, and check the playback tools as one group. All of
 * them act on the shared main frame, so a test that changes lasting state puts it back.
 */
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

// The splitter fills exactly the client area, below the toolbar if any (the
// toolkit places a new toolbar a little later).
void ExpectSplitterFillsClientArea() {
    // The splitter must sit at the client origin with the whole client size; with a toolbar, its
    // top on screen must also lie below the toolbar's bottom.
    const auto fills = [] {
        if (Internals(mainFrame).splitter->GetRect() !=
            wxRect(wxPoint(0, 0), mainFrame->GetClientSize()))
            return false;
        wxToolBar* tools = mainFrame->GetToolBar();
        return !tools || Internals(mainFrame).splitter->GetScreenRect().GetTop() >
                             tools->GetScreenRect().GetBottom();
    };
    // On timeout the message gives the splitter's screen top and size next to the client size,
    // showing which condition failed.
    EXPECT_TRUE(WaitUntil(fills, 1000))
        << "splitter " << Internals(mainFrame).splitter->GetScreenRect().y << " "
        << Internals(mainFrame).splitter->GetSize().x << "x"
        << Internals(mainFrame).splitter->GetSize().y << ", client " << mainFrame->GetClientSize().x
        << "x" << mainFrame->GetClientSize().y;
}

// Sets the sash, then sends the position-changed event that ends a real drag, so the splitter's
// own handler records the position as savedSashPosition.
void DragSashTo(int position) {
    MySplitter* splitter = Internals(mainFrame).splitter;
    splitter->SetSashPosition(position);
    wxSplitterEvent event(wxEVT_SPLITTER_SASH_POS_CHANGED, splitter);
    event.SetSashPosition(position);
    splitter->GetEventHandler()->ProcessEvent(event);
}

// Open and About stay enabled throughout, so only these six follow the loaded figures. A mixed
// state fails the test; the result is true only if all six are enabled.
bool ToolsEnabled() {
    bool all = true, none = true;
    for (int id : {ID_PLAY_BACKWARD, ID_STEP_BACKWARD, ID_PAUSE, ID_STEP_FORWARD, ID_PLAY_FORWARD,
                   ID_RESET_VIEW}) {
        const bool on = Internals(mainFrame).toolBar->GetToolEnabled(id);
        all = all && on;
        none = none && !on;
    }
    EXPECT_TRUE(all || none);
    return all;
}

}  // namespace

using ViewTest = FrameTest;

TEST_F(ViewTest, SolidCommandFlipsTheModeAndItsCheckMark) {
    Choose(ID_SOLID);
    EXPECT_TRUE(mainCanvas->solid);
    EXPECT_TRUE(Internals(frame()).menuBar->IsChecked(ID_SOLID));
    Choose(ID_SOLID);
    EXPECT_FALSE(mainCanvas->solid);
    EXPECT_FALSE(Internals(frame()).menuBar->IsChecked(ID_SOLID));
}

TEST_F(ViewTest, ToolbarRebuiltWithTheToolStatesOfTheFiguresLoaded) {
    Choose(ID_SHOW_TOOLBAR);
    EXPECT_EQ(Internals(frame()).toolBar, nullptr);
    EXPECT_EQ(frame()->GetToolBar(), nullptr);
    ExpectSplitterFillsClientArea();

    Choose(ID_SHOW_TOOLBAR);
    ASSERT_NE(Internals(frame()).toolBar, nullptr);
    EXPECT_EQ(frame()->GetToolBar(), Internals(frame()).toolBar);
    // GetToolsCount counts separators too, so this is more than the eight tools the status-text
    // test finds.
    EXPECT_EQ(Internals(frame()).toolBar->GetToolsCount(), 11u);
    EXPECT_FALSE(ToolsEnabled());
    EXPECT_TRUE(Internals(frame()).toolBar->GetToolEnabled(wxID_OPEN));
    EXPECT_TRUE(Internals(frame()).toolBar->GetToolEnabled(ID_ABOUT));
    ExpectSplitterFillsClientArea();

    // Opening while the toolbar is hidden changes only the menu.
    Choose(ID_SHOW_TOOLBAR);
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    // Position 1 on the menu bar is the Animation menu, enabled once a figure is loaded.
    EXPECT_TRUE(Internals(frame()).menuBar->IsEnabledTop(1));
    Choose(ID_SHOW_TOOLBAR);
    EXPECT_TRUE(ToolsEnabled());

    // ... and closing everything while it is hidden too.
    Choose(ID_SHOW_TOOLBAR);
    // The close command acts on the list's selection, so the first entry is selected first.
    list()->Select(0);
    Choose(wxID_CLOSE);
    EXPECT_FALSE(Internals(frame()).menuBar->IsEnabledTop(1));
    Choose(ID_SHOW_TOOLBAR);
    EXPECT_FALSE(ToolsEnabled());
    ExpectSplitterFillsClientArea();
}

TEST_F(ViewTest, StatusBarToggleKeepsTheSplitterFillingTheWindow) {
    Choose(ID_SHOW_STATUSBAR);
    EXPECT_FALSE(Internals(frame()).menuBar->IsChecked(ID_SHOW_STATUSBAR));
    ExpectSplitterFillsClientArea();
    Choose(ID_SHOW_STATUSBAR);
    EXPECT_EQ(frame()->GetStatusBar(), Internals(frame()).statusBar);
    ExpectSplitterFillsClientArea();
}

TEST_F(ViewTest, FileListComesBackAtTheRememberedSash) {
    MySplitter* splitter = Internals(frame()).splitter;
    // Without a drag: back at 100.
    Choose(ID_SHOW_FILE_LIST);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_FALSE(list()->IsShown());
    EXPECT_EQ(splitter->GetWindow1(), mainCanvas);
    Choose(ID_SHOW_FILE_LIST);
    ASSERT_TRUE(splitter->IsSplit());
    EXPECT_TRUE(list()->IsShown());
    EXPECT_EQ(splitter->GetWindow1(), list());
    EXPECT_EQ(splitter->GetSashPosition(), 100);

    DragSashTo(180);
    EXPECT_EQ(splitter->savedSashPosition, 180);
    Choose(ID_SHOW_FILE_LIST);
    EXPECT_EQ(splitter->savedSashPosition, 180);
    Choose(ID_SHOW_FILE_LIST);
    EXPECT_EQ(splitter->GetSashPosition(), 180);
    // The list's width follows the sash only after layout.
    WaitUntil([&] { return list()->GetSize().x > 150; }, 500);
    EXPECT_GT(list()->GetSize().x, 150);

    // A second split is refused and forgets nothing.
    EXPECT_FALSE(splitter->SplitWithSavedSash(list(), mainCanvas));
    EXPECT_EQ(splitter->GetSashPosition(), 180);

    // Puts the sash back at its default, since later tests share this frame and expect 100.
    DragSashTo(100);
}

TEST_F(ViewTest, ResetViewRestoresTheCameraOnly) {
    // Captured before any change. The mouse state and solid mode are altered too, and must come
    // through the reset as they were.
    const Matrix4 initial = Internals(mainCanvas).viewRotation;
    Internals(mainCanvas).viewRotation = Matrix4();
    Internals(mainCanvas).viewPosition = Vector3(1, 2, 3);
    Internals(mainCanvas).lastMouseX = 7;
    Choose(ID_SOLID);
    Choose(ID_RESET_VIEW);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Internals(mainCanvas).viewRotation.m[i], initial.m[i], 1e-12);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.z, -250);
    EXPECT_EQ(Internals(mainCanvas).viewPosition.y, -50);
    EXPECT_TRUE(mainCanvas->solid);
    EXPECT_EQ(Internals(mainCanvas).lastMouseX, 7);
    // The initial view is turned 40 degrees about the vertical.
    const Matrix4 expected = Matrix4::Rotation(AxisY, 40);
    // A looser tolerance than above, because with a GL context ResetView builds the rotation with
    // glRotatef in single precision.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(initial.m[i], expected.m[i], 1e-6);
}
