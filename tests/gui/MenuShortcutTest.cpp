#include <dlfcn.h>
#include <wx/menu.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

using namespace guitest;

namespace {

// The accelerators GTK holds for a menu item, live and shown in the menu, as
// GTK names them ("<Primary>w", "F1"). The program reaches GTK only through
// wx, so the few GTK calls are looked up at run time.
std::vector<std::string> GtkAccelerators(wxMenuItem* item) {
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    struct AccelKey {
        unsigned key;
        unsigned modifiers;
        unsigned flags;
    };
    using Match = int (*)(AccelKey*, void*, void*);
    const auto closuresOf = reinterpret_cast<List* (*)(GtkWidget*)>(
        dlsym(RTLD_DEFAULT, "gtk_widget_list_accel_closures"));
    const auto groupOf = reinterpret_cast<void* (*)(void*)>(
        dlsym(RTLD_DEFAULT, "gtk_accel_group_from_accel_closure"));
    const auto find = reinterpret_cast<AccelKey* (*)(void*, Match, void*)>(
        dlsym(RTLD_DEFAULT, "gtk_accel_group_find"));
    const auto nameOf = reinterpret_cast<char* (*)(unsigned, unsigned)>(
        dlsym(RTLD_DEFAULT, "gtk_accelerator_name"));
    const auto freeList = reinterpret_cast<void (*)(List*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
    const auto freeText = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    std::vector<std::string> names;
    if (!closuresOf || !groupOf || !find || !nameOf || !freeList || !freeText) {
        ADD_FAILURE() << "GTK's accelerator functions not found";
        return names;
    }
    List* closures = closuresOf(item->GetMenuItem());
    for (List* node = closures; node; node = node->next) {
        const Match same = [](AccelKey*, void* closure, void* wanted) {
            return closure == wanted ? 1 : 0;
        };
        const AccelKey* key = find(groupOf(node->data), same, node->data);
        if (!key) continue;
        char* name = nameOf(key->key, key->modifiers);
        names.push_back(name);
        freeText(name);
    }
    freeList(closures);
    return names;
}

// The shortcut that the label of a menu item shows beside its text, as GTK
// writes it ("Ctrl+Left"): one GTK holds for the item, or one only shown.
std::string ShownShortcut(wxMenuItem* item) {
    const auto childOf =
        reinterpret_cast<GtkWidget* (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    const auto shownKey = reinterpret_cast<void (*)(GtkWidget*, unsigned*, unsigned*)>(
        dlsym(RTLD_DEFAULT, "gtk_accel_label_get_accel"));
    const auto parse = reinterpret_cast<void (*)(const char*, unsigned*, unsigned*)>(
        dlsym(RTLD_DEFAULT, "gtk_accelerator_parse"));
    const auto labelOf = reinterpret_cast<char* (*)(unsigned, unsigned)>(
        dlsym(RTLD_DEFAULT, "gtk_accelerator_get_label"));
    const auto freeText = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!childOf || !shownKey || !parse || !labelOf || !freeText) {
        ADD_FAILURE() << "GTK's accelerator label functions not found";
        return "";
    }
    unsigned key = 0, modifiers = 0;
    shownKey(childOf(item->GetMenuItem()), &key, &modifiers);
    if (key == 0) {
        const std::vector<std::string> held = GtkAccelerators(item);
        if (held.empty()) return "";
        parse(held[0].c_str(), &key, &modifiers);
    }
    char* text = labelOf(key, modifiers);
    const std::string shown = text;
    freeText(text);
    return shown;
}

struct ShortcutCase {
    int id;
    const char* label;  // the shortcut the label gives
    const char* gtk;    // the same as GTK names it; empty: GTK holds none
};

// Every menu item. GTK takes no plain arrow key as a menu shortcut; the
// frame's key handling serves those.
const ShortcutCase kItems[] = {
    {wxID_OPEN, "O", "o"},          {wxID_CLOSE, "", ""},
    {wxID_EXIT, "Alt-X", "<Alt>x"}, {ID_PLAY_BACKWARD, "Ctrl-Left", "<Primary>Left"},
    {ID_STEP_BACKWARD, "Left", ""}, {ID_PAUSE, "Space", "space"},
    {ID_STEP_FORWARD, "Right", ""}, {ID_PLAY_FORWARD, "Ctrl-Right", "<Primary>Right"},
    {ID_RESET_TIME, "T", "t"},      {ID_CYCLE, "C", "c"},
    {ID_EXPORT, "E", "e"},          {ID_SOLID, "S", "s"},
    {ID_RESET_VIEW, "V", "v"},      {ID_SHOW_FILE_LIST, "", ""},
    {ID_SHOW_TOOLBAR, "", ""},      {ID_SHOW_STATUSBAR, "", ""},
    {ID_ABOUT, "F1", "F1"},
};

}  // namespace

using MenuShortcutTest = FrameTest;

TEST_F(MenuShortcutTest, EachItemHasOnlyTheShortcutOfItsLabel) {
    size_t items = 0;
    for (size_t m = 0; m < Internals(frame()).menuBar->GetMenuCount(); ++m)
        for (const wxMenuItem* item : Internals(frame()).menuBar->GetMenu(m)->GetMenuItems())
            if (!item->IsSeparator()) ++items;
    EXPECT_EQ(items, std::size(kItems));

    for (const ShortcutCase& c : kItems) {
        SCOPED_TRACE(c.label);
        wxMenuItem* item = Internals(frame()).menuBar->FindItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        const std::vector<std::string> expected =
            *c.gtk ? std::vector<std::string>{c.gtk} : std::vector<std::string>{};
        EXPECT_EQ(GtkAccelerators(item), expected) << item->GetItemLabel();

        // What wx reads from the item's label agrees.
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        const std::unique_ptr<wxAcceleratorEntry> fromLabel(
            wxAcceleratorEntry::Create(wxString("\t") + c.label));
        if (*c.gtk) {
            ASSERT_TRUE(accel && fromLabel);
            EXPECT_EQ(accel->GetFlags(), fromLabel->GetFlags());
            EXPECT_EQ(accel->GetKeyCode(), fromLabel->GetKeyCode());
        } else {
            EXPECT_FALSE(accel);
        }
    }
}

// Left and Right too, though GTK holds no shortcut for them.
TEST_F(MenuShortcutTest, EachLabelShowsTheShortcutItGives) {
    for (const ShortcutCase& c : kItems) {
        wxMenuItem* item = Internals(frame()).menuBar->FindItem(c.id);
        ASSERT_NE(item, nullptr) << c.id;
        std::string expected = c.label;
        std::replace(expected.begin(), expected.end(), '-', '+');
        EXPECT_EQ(ShownShortcut(item), expected) << item->GetItemLabel();
    }
}

TEST_F(MenuShortcutTest, ChoosingEachItemSendsItsOwnIdentifier) {
    const auto activate =
        reinterpret_cast<void (*)(GtkWidget*)>(dlsym(RTLD_DEFAULT, "gtk_menu_item_activate"));
    ASSERT_NE(activate, nullptr);
    std::vector<int> sent;
    // Recorded only: no command runs.
    const auto record = [&](wxCommandEvent& event) { sent.push_back(event.GetId()); };
    frame()->Bind(wxEVT_MENU, record);
    for (const ShortcutCase& c : kItems) {
        wxMenuItem* item = Internals(frame()).menuBar->FindItem(c.id);
        if (!item) {
            ADD_FAILURE() << "no item " << c.id;
            continue;
        }
        const bool checked = item->IsCheckable() && item->IsChecked();
        const size_t before = sent.size();
        activate(item->GetMenuItem());
        if (item->IsCheckable()) item->Check(checked);
        EXPECT_EQ(sent.size(), before + 1) << c.label;
        if (sent.size() > before) {
            EXPECT_EQ(sent.back(), c.id) << c.label;
        }
    }
    EXPECT_TRUE(frame()->Unbind(wxEVT_MENU, record));
}

TEST_F(MenuShortcutTest, CtrlWClosesNothing) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    list()->Select(0);
    list()->Select(2);
    mainCanvas->SetFocus();
    // A click on the status bar gives the window the keyboard and changes
    // nothing.
    RealClick(frame()->GetStatusBar(), wxPoint(20, frame()->GetStatusBar()->GetSize().y / 2));
    RealKey('W', wxMOD_CONTROL);
    ASSERT_EQ(list()->GetCount(), 3);
    EXPECT_TRUE(list()->IsSelected(0));
    EXPECT_TRUE(list()->IsSelected(2));
    // The keys do arrive: Right steps forward.
    RealKey(WXK_RIGHT);
    EXPECT_DOUBLE_EQ(Internals(frame()).clock.Time(), 0.04);
    ParkPointer();
}
