#include <wx/menu.h>

#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

using namespace guitest;

namespace {

constexpr int kNoCommand = 0;

struct KeyCase {
    int key;
    int modifiers;  // wxMOD_ALT, wxMOD_CONTROL, wxMOD_SHIFT
    int command;    // kNoCommand: not a shortcut, the key goes on
};

const KeyCase kKeys[] = {
    {'O', wxMOD_NONE, wxID_OPEN},
    {'X', wxMOD_ALT, wxID_EXIT},
    {WXK_LEFT, wxMOD_CONTROL, ID_PLAY_BACKWARD},
    {WXK_LEFT, wxMOD_NONE, ID_STEP_BACKWARD},
    {WXK_SPACE, wxMOD_NONE, ID_PAUSE},
    {WXK_RIGHT, wxMOD_NONE, ID_STEP_FORWARD},
    {WXK_RIGHT, wxMOD_CONTROL, ID_PLAY_FORWARD},
    {'T', wxMOD_NONE, ID_RESET_TIME},
    {'C', wxMOD_NONE, ID_CYCLE},
    {'E', wxMOD_NONE, ID_EXPORT},
    {'S', wxMOD_NONE, ID_SOLID},
    {'V', wxMOD_NONE, ID_RESET_VIEW},
    {WXK_F1, wxMOD_NONE, ID_ABOUT},
    // Other keys and other modifiers are no shortcuts.
    {'X', wxMOD_NONE, kNoCommand},
    {'O', wxMOD_SHIFT, kNoCommand},
    {'O', wxMOD_CONTROL, kNoCommand},
    {WXK_LEFT, wxMOD_SHIFT, kNoCommand},
    {WXK_RIGHT, wxMOD_CONTROL | wxMOD_ALT, kNoCommand},
    {WXK_UP, wxMOD_NONE, kNoCommand},
    {'Q', wxMOD_NONE, kNoCommand},
};

bool IsAnimationCommand(int id) { return id >= ID_PLAY_BACKWARD && id <= ID_EXPORT; }

// Presses a key while the canvas has the focus, as GTK reports it: the char
// hook goes to the focused window and up to the frame. Returns whether some
// handler took the key (false: it goes on to the control and the menus).
bool PressKey(int key, int modifiers) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetAltDown(modifiers & wxMOD_ALT);
    event.SetControlDown(modifiers & wxMOD_CONTROL);
    event.SetShiftDown(modifiers & wxMOD_SHIFT);
    event.SetEventObject(mainCanvas);
    return mainCanvas->GetEventHandler()->ProcessEvent(event);
}

// Records the menu commands that reach the frame; lets each go on to its
// handler, except Exit.
class CommandSpy {
public:
    struct Command {
        int id;
        int intValue;
        bool checkedNow;
    };

    CommandSpy() { mainFrame->Bind(wxEVT_MENU, &CommandSpy::OnMenu, this); }
    ~CommandSpy() { mainFrame->Unbind(wxEVT_MENU, &CommandSpy::OnMenu, this); }

    std::vector<Command> commands;

private:
    void OnMenu(wxCommandEvent& event) {
        const wxMenuItem* item = Internals(mainFrame).menuBar->FindItem(event.GetId());
        commands.push_back(
            {event.GetId(), event.GetInt(), item && item->IsCheckable() && item->IsChecked()});
        if (event.GetId() != wxID_EXIT) event.Skip();
    }
};

}  // namespace

using KeyboardTest = FrameTest;

TEST_F(KeyboardTest, ShortcutsRunTheirCommandsOnlyWhileAvailable) {
    for (const bool animationOn : {false, true}) {
        Internals(frame()).EnableAnimationControls(animationOn);
        for (const KeyCase& c : kKeys) {
            SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers
                                            << (animationOn ? ", animation on" : ""));
            CommandSpy spy;
            const bool taken = PressKey(c.key, c.modifiers);
            // A shortcut never goes on to the toolkit's own menu shortcuts,
            // which would run it a second time, or run it while disabled.
            EXPECT_EQ(taken, c.command != kNoCommand);
            const bool runs =
                c.command != kNoCommand && (animationOn || !IsAnimationCommand(c.command));
            if (runs) {
                ASSERT_EQ(spy.commands.size(), 1u);
                EXPECT_EQ(spy.commands[0].id, c.command);
            } else {
                EXPECT_TRUE(spy.commands.empty());
            }
        }
        Internals(frame()).animationTimer->Stop();
    }
}

TEST_F(KeyboardTest, CheckItemShortcutsFlipTheMarkBeforeTheCommand) {
    Internals(frame()).EnableAnimationControls(true);
    CommandSpy spy;
    PressKey('C', wxMOD_NONE);
    ASSERT_EQ(spy.commands.size(), 1u);
    EXPECT_FALSE(spy.commands[0].checkedNow);
    EXPECT_EQ(spy.commands[0].intValue, 0);
    EXPECT_FALSE(Internals(frame()).cycle);
    EXPECT_FALSE(Internals(frame()).menuBar->IsChecked(ID_CYCLE));

    PressKey('S', wxMOD_NONE);
    PressKey('S', wxMOD_NONE);
    PressKey('S', wxMOD_NONE);
    EXPECT_TRUE(mainCanvas->solid);
    EXPECT_TRUE(Internals(frame()).menuBar->IsChecked(ID_SOLID));
    ASSERT_EQ(spy.commands.size(), 4u);
    EXPECT_TRUE(spy.commands[3].checkedNow);
    EXPECT_EQ(spy.commands[3].intValue, 1);
}

TEST_F(KeyboardTest, KeysRunTheCommandsThemselves) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    PressKey(WXK_RIGHT, wxMOD_NONE);
    PressKey(WXK_RIGHT, wxMOD_NONE);
    PressKey(WXK_LEFT, wxMOD_NONE);
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.04);
    EXPECT_EQ(StatusText(1), "Time:    0.040 s");

    PressKey(WXK_SPACE, wxMOD_NONE);
    EXPECT_EQ(StatusText(0), "Playing forward...");
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
    PressKey(WXK_SPACE, wxMOD_NONE);
    EXPECT_EQ(StatusText(0), "Stop");
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());

    PressKey('T', wxMOD_NONE);
    EXPECT_EQ(Internals(frame()).clock.Time(), 0);

    // Closing the last figure turns the animation keys off again.
    list()->Select(0);
    Choose(wxID_CLOSE);
    PressKey(WXK_RIGHT, wxMOD_CONTROL);
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    PressKey(WXK_RIGHT, wxMOD_NONE);
    EXPECT_EQ(Internals(frame()).clock.Time(), 0);
}

TEST_F(KeyboardTest, ShortcutOfADisabledItemDoesNothing) {
    Internals(frame()).menuBar->Enable(wxID_OPEN, false);
    CommandSpy spy;
    EXPECT_TRUE(PressKey('O', wxMOD_NONE));
    EXPECT_TRUE(spy.commands.empty());
    Internals(frame()).menuBar->Enable(wxID_OPEN, true);
    EXPECT_TRUE(PressKey('O', wxMOD_NONE));
    EXPECT_EQ(spy.commands.size(), 1u);
}

TEST_F(KeyboardTest, ToolkitShortcutsUnderADisabledMenuDoNothing) {
    // With no control focused, GTK sends the command of a shortcut itself,
    // from the item's menu, even while the menu's title is disabled.
    wxMenu* animation = Internals(frame()).menuBar->GetMenu(1);
    animation->SendEvent(ID_PLAY_FORWARD);
    EXPECT_FALSE(Internals(frame()).animationTimer->IsRunning());
    Internals(frame()).EnableAnimationControls(true);
    animation->SendEvent(ID_PLAY_FORWARD);
    EXPECT_TRUE(Internals(frame()).animationTimer->IsRunning());
}

TEST_F(KeyboardTest, HidingTheFocusedListLeavesTheFocusInTheView) {
    list()->SetFocus();
    const auto listFocused = [&] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == list() || focus->GetParent() == list());
    };
    if (!WaitUntil(listFocused, 500)) GTEST_SKIP() << "no keyboard focus on this display";
    Choose(ID_SHOW_FILE_LIST);
    EXPECT_TRUE(WaitUntil([] { return wxWindow::FindFocus() == mainCanvas; }, 500));
}

// Keys go where the user last clicked: a click into the view takes the
// keyboard from the list, and the view's keys then reach the program.
TEST_F(KeyboardTest, AClickIntoTheViewGivesItTheKeys) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    wxWindow* const entries = list()->GetChildren()[0];
    wxRect entry;
    ASSERT_TRUE(list()->GetItemRect(0, entry));
    RealClick(entries, wxPoint(entry.x + entry.width / 2, entry.y + entry.height / 2));
    ASSERT_EQ(wxWindow::FindFocus(), list());
    RealClick(mainCanvas, wxPoint(mainCanvas->GetClientSize().x / 2, 10));
    EXPECT_EQ(wxWindow::FindFocus(), mainCanvas);
    RealKey(WXK_RIGHT);
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.04);
    ParkPointer();
}
