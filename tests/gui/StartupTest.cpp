/*
 * Checks the main frame as it first comes up, before any file is open. Two tables list the
 * expected menus and toolbar tools in order, separators included. The tests walk the live menu bar
 * and toolbar position by position against those tables. Other tests check the title, icons,
 * status fields, splitter, clock defaults and window size through Internals. The rest cover the
 * first rendered view, the error box and the OpenGL lights. Every test relies on the fixture's
 * fresh frame, with no figures loaded.
 */
#include <GL/gl.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "model/ErrorReporting.h"
#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

// One expected menu item. Its label carries the & mnemonic and a tab-separated accelerator. For a
// separator, only the kind is compared.
struct ItemCase {
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    const char* help;
    wxItemKind kind;
};

// One inner vector per menu, in menu bar order. Index 1 is the Animation menu, which is enabled
// and disabled as a whole.
const std::vector<std::vector<ItemCase>> kMenus = {
    {{wxID_OPEN, "&Open...\tO", "Open a motion file", wxITEM_NORMAL},
     {wxID_CLOSE, "&Close selected", "Close selected motion files", wxITEM_NORMAL},
     {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
     {wxID_EXIT, "E&xit\tAlt-X", "Quit this program", wxITEM_NORMAL}},
    {{ID_PLAY_BACKWARD, "Play &backwards\tCtrl-Left", "Play animation backwards", wxITEM_NORMAL},
     {ID_STEP_BACKWARD, "B&ack one frame\tLeft", "Play back one frame", wxITEM_NORMAL},
     {ID_PAUSE, "&Pause\tSpace", "Pause the animation", wxITEM_NORMAL},
     {ID_STEP_FORWARD, "F&orward one frame\tRight", "Play forward one frame", wxITEM_NORMAL},
     {ID_PLAY_FORWARD, "Play &forward\tCtrl-Right", "Play animation forward", wxITEM_NORMAL},
     {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
     {ID_RESET_TIME, "&Reset time\tT", "Reset time to zero", wxITEM_NORMAL},
     {ID_CYCLE, "&Cycle animation\tC", "Cycle/stop animation after last frame", wxITEM_CHECK},
     {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
     {ID_EXPORT, "&Export...\tE", "Export all frames in animation as POV-Ray scene files",
      wxITEM_NORMAL}},
    {{ID_SOLID, "&Solid redering\tS", "Switch between solid and wireframe OpenGL rendering",
      wxITEM_CHECK},
     {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
     {ID_RESET_VIEW, "&Reset view\tV", "Set the initial view to the scene", wxITEM_NORMAL},
     {wxID_SEPARATOR, "", "", wxITEM_SEPARATOR},
     {ID_SHOW_FILE_LIST, "Show opened files", "Show/hide the list of opened files", wxITEM_CHECK},
     {ID_SHOW_TOOLBAR, "Show toolbar", "Show/hide toolbar", wxITEM_CHECK},
     {ID_SHOW_STATUSBAR, "Show statusbar", "Show/hide statusbar", wxITEM_CHECK}},
    {{ID_ABOUT, "&About...\tF1", "Show dialog with program information", wxITEM_NORMAL}},
};

// One expected tool. enabledAtStart describes a frame with no figures; a separator's value is
// never read.
struct ToolCase {
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    const char* tooltip;
    bool enabledAtStart;
};

// The playback buttons and Reset start disabled, in step with the disabled Animation menu, while
// Open and Help start enabled.
const std::vector<ToolCase> kTools = {
    {wxID_OPEN, "Open", "Open file", true},
    {wxID_SEPARATOR, "", "", true},
    {ID_PLAY_BACKWARD, "Back", "Play backward", false},
    {ID_STEP_BACKWARD, "Back 1 frame", "Back 1 frame", false},
    {ID_PAUSE, "Pause", "Pause the animation", false},
    {ID_STEP_FORWARD, "Forward 1 frame", "Forward 1 frame", false},
    {ID_PLAY_FORWARD, "Forward", "Play forward", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_RESET_VIEW, "Reset", "Reset view", false},
    {wxID_SEPARATOR, "", "", true},
    {ID_ABOUT, "Help", "Information about the program", true},
};

}  // namespace

using StartupTest = FrameTest;

TEST_F(StartupTest, MenusHaveEveryItemInOrder) {
    wxMenuBar* bar = Internals(frame()).menuBar;
    ASSERT_EQ(bar, frame()->GetMenuBar());
    const char* titles[] = {"&File", "&Animation", "&View", "&Help"};
    // Asserting four menus keeps titles[m] in range in the loop below.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    for (size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(titles[m]);
        EXPECT_EQ(bar->GetMenuLabel(m), titles[m]);
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // The count is asserted so that kMenus[m][i++] never runs past the table.
        ASSERT_EQ(items.size(), kMenus[m].size());
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const ItemCase& expected = kMenus[m][i++];
            EXPECT_EQ(item->GetKind(), expected.kind);
            if (expected.kind == wxITEM_SEPARATOR) continue;
            EXPECT_EQ(item->GetId(), expected.id);
            const wxString label = expected.label;
            if (label.EndsWith("\tLeft") || label.EndsWith("\tRight")) {
                // GTK takes no plain arrow key as a menu shortcut and drops
                // it from the label; the frame's key handling serves it.
                EXPECT_EQ(item->GetItemLabel(), label.BeforeFirst('\t'));
            } else {
                EXPECT_EQ(item->GetItemLabel(), label);
            }
            EXPECT_EQ(item->GetHelp(), expected.help);
        }
    }
}

TEST_F(StartupTest, StartsWithAnimationControlsOffAndEverythingElseOn) {
    wxMenuBar* bar = Internals(frame()).menuBar;
    EXPECT_FALSE(bar->IsEnabledTop(1));
    // Only menu 1 starts disabled; menus 0, 2 and 3 are all on.
    for (size_t m : {0u, 2u, 3u}) EXPECT_TRUE(bar->IsEnabledTop(m));
    // Cycle starts on and solid rendering starts off, while the file list, toolbar and status bar
    // all start shown.
    EXPECT_TRUE(bar->IsChecked(ID_CYCLE));
    EXPECT_FALSE(bar->IsChecked(ID_SOLID));
    EXPECT_TRUE(bar->IsChecked(ID_SHOW_FILE_LIST));
    EXPECT_TRUE(bar->IsChecked(ID_SHOW_TOOLBAR));
    EXPECT_TRUE(bar->IsChecked(ID_SHOW_STATUSBAR));
    // The Reset view menu item is enabled even though the toolbar's Reset button is not.
    EXPECT_TRUE(bar->IsEnabled(ID_RESET_VIEW));

    wxToolBar* tools = Internals(frame()).toolBar;
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools, frame()->GetToolBar());
    EXPECT_EQ(tools->GetId(), ID_TOOLBAR);
    // The count includes separators, so tool positions line up one for one with kTools.
    ASSERT_EQ(tools->GetToolsCount(), kTools.size());
    for (size_t i = 0; i < kTools.size(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(i);
        const ToolCase& expected = kTools[i];
        SCOPED_TRACE(i);
        if (expected.id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), expected.id);
        EXPECT_EQ(tool->GetLabel(), expected.label);
        EXPECT_EQ(tool->GetShortHelp(), expected.tooltip);
        EXPECT_EQ(tool->GetLongHelp(), "");
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        // A tool's enabled state is looked up by its id, not by its position.
        EXPECT_EQ(tools->GetToolEnabled(expected.id), expected.enabledAtStart);
    }
}

TEST_F(StartupTest, WindowStatusAndClockStartAsDescribed) {
    EXPECT_EQ(frame()->GetTitle(), "Kelvora 2");
    // Icons must exist at both 32 and 16 pixels.
    EXPECT_TRUE(frame()->GetIcons().GetIcon(32).IsOk());
    EXPECT_TRUE(frame()->GetIcons().GetIcon(16).IsOk());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame());

    ASSERT_NE(Internals(frame()).statusBar, nullptr);
    EXPECT_EQ(Internals(frame()).statusBar->GetFieldsCount(), 2);
    EXPECT_EQ(StatusText(0), "Welcome to Kelvora 2!");
    // The time field pads the value and shows three decimals.
    EXPECT_EQ(StatusText(1), "Time:    0.000 s");

    EXPECT_EQ(list()->GetCount(), 0);
    EXPECT_TRUE(skeletons.empty());
    // The list is on the left and the canvas on the right, and both the live sash and the saved
    // sash start at 100.
    EXPECT_TRUE(Internals(frame()).splitter->IsSplit());
    EXPECT_EQ(Internals(frame()).splitter->GetWindow1(), list());
    EXPECT_EQ(Internals(frame()).splitter->GetWindow2(), mainCanvas);
    EXPECT_EQ(Internals(frame()).splitter->GetSashPosition(), 100);
    EXPECT_EQ(Internals(frame()).splitter->savedSashPosition, 100);

    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    EXPECT_EQ(Internals(frame()).clock.Time(), 0);
    // The clock starts at time 0, steps 0.04 s and is stopped, set to play forward, with cycling
    // on and wireframe drawing.
    EXPECT_EQ(Internals(frame()).clock.Step(), 0.04);
    EXPECT_EQ(Internals(frame()).clock.GetState(), PlaybackClock::State::Stopped);
    EXPECT_TRUE(Internals(frame()).cycle);
    EXPECT_TRUE(Internals(frame()).clock.IsForward());
    EXPECT_FALSE(mainCanvas->solid);
}

TEST_F(StartupTest, MainWindowOpensAtAGoodShareOfTheScreen) {
    // The toolkit's own default was 400 x 250 with a client area of less.
    EXPECT_GE(initialClientSize.x, 2 * 400);
    EXPECT_GE(initialClientSize.y, 2 * 250);
    // The upper limit is the geometry of the display that shows the frame.
    const wxRect screen = wxDisplay(frame()).GetGeometry();
    EXPECT_LE(initialClientSize.x, screen.width);
    EXPECT_LE(initialClientSize.y, screen.height);
}

TEST_F(StartupTest, ViewShowsGreyGridOnDarkGreen) {
    // A width of 0 would mean nothing was rendered, so the pixel checks below would prove nothing.
    const Pixels pixels = RenderCanvas();
    ASSERT_GT(pixels.width, 0);
    // Top corner: background only (the floor lies below the eye).
    EXPECT_EQ(pixels.At(2, pixels.height - 3), wxColour(0, 51, 26));
    // More than 200 pixels of exact grey show that the grid was drawn.
    EXPECT_GT(pixels.CountExact(128, 128, 128), 200);
    // A point on the floor's left edge, turned by 40 degrees, is grey.
    const wxRealPoint edge = Project(-100, 0, -50);
    // NearExact lets the grey sit within 1 pixel of the projected point.
    EXPECT_TRUE(pixels.NearExact(edge.x, edge.y, 1, 128, 128, 128));
    // The floor's middle lies straight ahead, below the eye.
    const wxRealPoint origin = Project(0, 0, 0);
    // The origin projects to the horizontal centre within 1 pixel. Because rows count from the
    // bottom, a y below half the height puts it in the lower half.
    EXPECT_NEAR(origin.x, pixels.width / 2.0, 1);
    EXPECT_LT(origin.y, pixels.height / 2.0);
}

TEST_F(StartupTest, ErrorsGoToAnErrorBoxOverTheMainWindow) {
    // The application's handler sends ShowError to a message box; an empty message still produces
    // an empty box.
    SetErrorHandler(appErrorHandler);
    ShowError("Unable to open file /nowhere.bvh");
    ShowError("");
    ASSERT_EQ(messageBoxes.size(), 2u);
    EXPECT_EQ(messageBoxes[0].caption, "Error");
    EXPECT_EQ(messageBoxes[0].message, "Unable to open file /nowhere.bvh");
    EXPECT_EQ(messageBoxes[0].parent, frame());
    EXPECT_TRUE(messageBoxes[0].style & wxICON_ERROR);
    EXPECT_TRUE(messageBoxes[0].style & wxOK);
    // The box offers only OK, with no Cancel.
    EXPECT_FALSE(messageBoxes[0].style & wxCANCEL);
    EXPECT_EQ(messageBoxes[1].caption, "Error");
    EXPECT_EQ(messageBoxes[1].message, "");
}

TEST_F(StartupTest, LightsWereSetUnderTheInitialTurnOfTheView) {
    // Light positions are kept in eye coordinates: turned by the 40 degrees
    // of the initial view, and fixed to the eye from then on.
    ASSERT_TRUE(Internals(mainCanvas).MakeCurrent());
    const struct {
        GLenum light;
        GLfloat x, y, z;
    } cases[] = {{GL_LIGHT0, -19.02f, 50, 55.12f}, {GL_LIGHT1, 31.87f, 50, -39.80f}};
    for (const auto& c : cases) {
        GLfloat position[4];
        glGetLightfv(c.light, GL_POSITION, position);
        EXPECT_NEAR(position[0], c.x, 0.01);
        EXPECT_NEAR(position[1], c.y, 0.01);
        EXPECT_NEAR(position[2], c.z, 0.01);
        EXPECT_EQ(position[3], 0);
        // Both lights must also be switched on.
        EXPECT_TRUE(glIsEnabled(c.light));
    }
}
