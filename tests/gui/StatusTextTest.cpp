#include <dlfcn.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

using namespace guitest;

namespace {

// Where a GTK widget lies on the screen, once it is shown. The program
// reaches GTK only through wx, so the few GTK calls are looked up at run time.
wxRect ScreenRect(GtkWidget* widget) {
    struct Allocation {
        int x, y, width, height;
    };
    const auto windowOf =
        reinterpret_cast<void* (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto allocationOf = reinterpret_cast<void (*)(GtkWidget*, Allocation*)>(
        dlsym(RTLD_DEFAULT, "gtk_widget_get_allocation"));
    const auto originOf =
        reinterpret_cast<int (*)(void*, int*, int*)>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    if (!windowOf || !allocationOf || !originOf || !windowOf(widget)) {
        ADD_FAILURE() << "no place on the screen for the widget";
        return wxRect();
    }
    Allocation allocation{};
    allocationOf(widget, &allocation);
    int x = 0, y = 0;
    originOf(windowOf(widget), &x, &y);
    return wxRect(x + allocation.x, y + allocation.y, allocation.width, allocation.height);
}

// What the frame hears of its menus and tools.
struct MenuWatch {
    explicit MenuWatch(wxFrame* watched) : frame(watched) {
        frame->Bind(wxEVT_MENU_OPEN, &MenuWatch::OnOpen, this);
        frame->Bind(wxEVT_MENU_CLOSE, &MenuWatch::OnClose, this);
        frame->Bind(wxEVT_MENU_HIGHLIGHT, &MenuWatch::OnHighlight, this);
        frame->Bind(wxEVT_TOOL_ENTER, &MenuWatch::OnToolEnter, this);
    }
    ~MenuWatch() {
        frame->Unbind(wxEVT_MENU_OPEN, &MenuWatch::OnOpen, this);
        frame->Unbind(wxEVT_MENU_CLOSE, &MenuWatch::OnClose, this);
        frame->Unbind(wxEVT_MENU_HIGHLIGHT, &MenuWatch::OnHighlight, this);
        frame->Unbind(wxEVT_TOOL_ENTER, &MenuWatch::OnToolEnter, this);
    }
    void OnOpen(wxMenuEvent& event) {
        ++opened;
        event.Skip();
    }
    void OnClose(wxMenuEvent& event) {
        ++closed;
        event.Skip();
    }
    void OnHighlight(wxMenuEvent& event) {
        highlighted = event.GetMenuId();
        event.Skip();
    }

    void OnToolEnter(wxCommandEvent& event) {
        toolEntered = event.GetInt() != wxID_ANY;
        event.Skip();
    }

    wxFrame* frame;
    bool toolEntered = false;  // the pointer rests on a tool
    int opened = 0;
    int closed = 0;
    int highlighted = wxID_NONE;
};

// Where the toolbar's tools lie on the screen, from the left; separators are
// no tools.
std::vector<wxRect> ToolRects() {
    const auto count =
        reinterpret_cast<int (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_n_items"));
    const auto nth = reinterpret_cast<GtkWidget* (*)(GtkWidget*, int)>(
        dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
    const auto separatorType =
        reinterpret_cast<size_t (*)()>(dlsym(RTLD_DEFAULT, "gtk_separator_tool_item_get_type"));
    const auto isA =
        reinterpret_cast<int (*)(void*, size_t)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto childOf =
        reinterpret_cast<GtkWidget* (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    std::vector<wxRect> rects;
    if (!count || !nth || !separatorType || !isA || !childOf) {
        ADD_FAILURE() << "GTK's toolbar functions not found";
        return rects;
    }
    // The toolbar's handle is an event box around GTK's toolbar.
    GtkWidget* bar = childOf(Internals(mainFrame).toolBar->GetHandle());
    for (int i = 0; i < count(bar); ++i) {
        GtkWidget* tool = nth(bar, i);
        if (!isA(tool, separatorType())) rects.push_back(ScreenRect(tool));
    }
    return rects;
}

wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + rect.GetSize() / 2; }

// What the user saw of a menu command chosen with the mouse.
struct Choice {
    wxString help;  // status field 0 while the item was highlighted
    bool overTool;  // whether the pointer came to rest on a tool
};

// The menus' places on the menu bar.
constexpr size_t kAnimationMenu = 1;
constexpr size_t kViewMenu = 2;

// Chooses the item `id` of the menu at `menuPosition` with the mouse, as a
// user does: a click on the menu's title, the pointer onto the item, a click.
// Where the item lies over the toolbar, the pointer rests on a part of it
// above a tool, as when the user comes down the menu's left side.
Choice ChooseWithMouse(int id, size_t menuPosition = kAnimationMenu) {
    MenuWatch watch(mainFrame);
    wxUIActionSimulator input;
    input.MouseMove(
        Centre(ScreenRect(Internals(mainFrame).menuBar->GetMenu(menuPosition)->m_owner)));
    Pump(20);
    input.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return watch.opened > 0; })) << "the menu never opened";

    wxMenuItem* item = Internals(mainFrame).menuBar->FindItem(id);
    const wxRect rect = ScreenRect(item->GetMenuItem());
    wxPoint point = Centre(rect);
    for (const wxRect& tool : Internals(mainFrame).toolBar ? ToolRects() : std::vector<wxRect>()) {
        const wxRect common = tool.Intersect(rect).Deflate(2);
        if (!common.IsEmpty()) point = Centre(common);
    }
    input.MouseMove(point);
    EXPECT_TRUE(WaitUntil([&] { return watch.highlighted == id; }))
        << item->GetItemLabelText() << " never highlighted";
    Choice choice;
    if (const wxStatusBar* bar = mainFrame->GetStatusBar()) choice.help = bar->GetStatusText(0);
    input.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return watch.closed > 0; })) << "the menu never closed";
    // The command, and the pointer's arrival on whatever lies under the menu.
    Pump(100);
    choice.overTool = watch.toolEntered;
    return choice;
}

}  // namespace

using StatusTextTest = FrameTest;

// Play backwards and Back one frame lie over the toolbar: when the menu
// closes the pointer rests on a tool, whose empty long help used to blank the
// message the command had just written.
TEST_F(StatusTextTest, CommandsChosenWithTheMouseKeepTheirText) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));

    const Choice back = ChooseWithMouse(ID_PLAY_BACKWARD);
    EXPECT_TRUE(back.overTool);
    EXPECT_EQ(back.help, "Play animation backwards");
    EXPECT_EQ(StatusText(0), "Playing backwards...");
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());

    EXPECT_EQ(ChooseWithMouse(ID_PAUSE).help, "Pause the animation");
    EXPECT_EQ(StatusText(0), "Stop");

    // A step writes only the time.
    const wxString time = StatusText(1);
    const Choice step = ChooseWithMouse(ID_STEP_BACKWARD);
    EXPECT_TRUE(step.overTool);
    EXPECT_EQ(step.help, "Play back one frame");
    EXPECT_NE(StatusText(1), time);
    EXPECT_EQ(StatusText(0), "Stop");
    ParkPointer();
}

// A message written while a menu is open, as an export's last tick writes
// its own, is what the field shows once the menu closes, even when a help
// text covered it meanwhile. The events are those the frame receives from
// GTK as the pointer goes down the menu.
TEST_F(StatusTextTest, MessageWrittenWhileAMenuIsOpenOutlastsIt) {
    const auto send = [&](wxEventType type, int id) {
        wxMenuEvent event(type, id, Internals(frame()).menuBar->GetMenu(2));
        event.SetEventObject(Internals(frame()).menuBar->GetMenu(2));
        frame()->ProcessWindowEvent(event);
    };
    send(wxEVT_MENU_OPEN, 0);
    send(wxEVT_MENU_HIGHLIGHT, ID_SOLID);
    EXPECT_EQ(StatusText(0), "Switch between solid and wireframe OpenGL rendering");
    frame()->SetStatusText("Stop", 0);
    send(wxEVT_MENU_HIGHLIGHT, ID_RESET_VIEW);
    EXPECT_EQ(StatusText(0), "Set the initial view to the scene");
    send(wxEVT_MENU_HIGHLIGHT, wxID_NONE);
    EXPECT_EQ(StatusText(0), "");
    send(wxEVT_MENU_CLOSE, 0);
    EXPECT_EQ(StatusText(0), "Stop");

    // Without a message meanwhile the field shows again the one from before.
    send(wxEVT_MENU_OPEN, 0);
    send(wxEVT_MENU_HIGHLIGHT, ID_SHOW_TOOLBAR);
    EXPECT_EQ(StatusText(0), "Show/hide toolbar");
    send(wxEVT_MENU_CLOSE, 0);
    EXPECT_EQ(StatusText(0), "Stop");
}

// The tools have no long help: the pointer resting on one leaves the message
// in place, and a command chosen with a tool keeps its own.
TEST_F(StatusTextTest, ToolsLeaveTheMessageAlone) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    const wxString opened = StatusText(0);
    const std::vector<wxRect> tools = ToolRects();
    ASSERT_EQ(tools.size(), 8u);  // Open, the five playback tools, Reset, Help
    MenuWatch watch(frame());
    wxUIActionSimulator input;

    input.MouseMove(Centre(tools[1]));  // Play backward
    EXPECT_TRUE(WaitUntil([&] { return watch.toolEntered; }));
    EXPECT_EQ(StatusText(0), opened);
    input.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return Internals(frame()).animationTimer->IsRunning(); }));
    EXPECT_EQ(StatusText(0), "Playing backwards...");

    watch.toolEntered = false;
    input.MouseMove(Centre(tools[3]));  // Pause
    EXPECT_TRUE(WaitUntil([&] { return watch.toolEntered; }));
    EXPECT_EQ(StatusText(0), "Playing backwards...");
    input.MouseClick();
    EXPECT_TRUE(WaitUntil([&] { return !Internals(frame()).animationTimer->IsRunning(); }));
    EXPECT_EQ(StatusText(0), "Stop");
    ParkPointer();
    EXPECT_EQ(StatusText(0), "Stop");
}

// A status bar hidden and shown again with the mouse shows at once the time and
// the latest message, one written while it was hidden included.
TEST_F(StatusTextTest, BarShownAgainShowsTheTimeAndTheLatestMessage) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    Choose(ID_STEP_FORWARD);
    Choose(ID_STEP_FORWARD);

    ChooseWithMouse(ID_SHOW_STATUSBAR, kViewMenu);
    ASSERT_EQ(Internals(frame()).statusBar, nullptr);
    ChooseWithMouse(ID_SHOW_STATUSBAR, kViewMenu);
    ASSERT_NE(Internals(frame()).statusBar, nullptr);
    EXPECT_EQ(StatusText(0), "two_joints.bvh  / duration 1 s /");
    EXPECT_EQ(StatusText(1), "Time:    0.080 s");

    ChooseWithMouse(ID_SHOW_STATUSBAR, kViewMenu);
    ChooseWithMouse(ID_PAUSE);  // plays forward
    ChooseWithMouse(ID_PAUSE);
    ChooseWithMouse(ID_SHOW_STATUSBAR, kViewMenu);
    ParkPointer();
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_EQ(StatusText(1), FormatTimeText(Internals(frame()).clock.Time()));
    EXPECT_GT(Internals(frame()).clock.Time(), 0.08);
}
