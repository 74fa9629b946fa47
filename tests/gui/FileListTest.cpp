/*
 * Tests that real mouse clicks and keys on the main frame's file list leave the user's selection
 * alone. The fixture opens five clips, records each new figure, and picks entries by real clicks
 * on their text. Each test then clicks beside the entries, right-clicks, or presses navigation
 * keys, and checks the selection and, for keys, the focus. It ends by choosing Close, which must
 * leave only the unpicked figures, in order, with a matching entry count.
 */
#include <wx/listctrl.h>
#include <wx/renderer.h>

#include <algorithm>

#include "tests/gui/GuiTest.h"
#include "tests/gui/RealInput.h"

using namespace guitest;

namespace {

// The window of the list that holds the entries and gets their input.
wxWindow* Entries() { return Internals(mainFrame).fileList->GetChildren()[0]; }

// A point on the text of entry `i`, in the coordinates of Entries().
wxPoint OnText(int i) {
    wxRect rect;
    EXPECT_TRUE(Internals(mainFrame).fileList->GetItemRect(i, rect));
    // The x lies 30 pixels past the native check box width, so the click lands on the entry's text
    // rather than its box; the y is the vertical middle of the entry.
    const int checkBox = wxRendererNative::Get().GetCheckBoxSize(Entries()).x;
    return wxPoint(checkBox + 30, rect.y + rect.height / 2);
}

// Indices come out ascending, so the result compares directly with a sorted vector of picks.
std::vector<int> Selected() {
    std::vector<int> selected;
    for (int i = 0; i < Internals(mainFrame).fileList->GetCount(); ++i)
        if (Internals(mainFrame).fileList->IsSelected(i)) selected.push_back(i);
    return selected;
}

int Focused() {
    // Searching every item from -1 for the focused state yields the first focused entry, or -1
    // when none has focus.
    return Internals(mainFrame).fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
}

class FileListTest : public FrameTest {
protected:
    // Five clips of different names, the user's picks made by real clicks.
    void OpenAndPick(const std::vector<int>& picks) {
        // Each Open must add exactly one skeleton; the newest is recorded, so figures[i] is the
        // figure behind entry i.
        for (const char* name : {"two_joints.bvh", "capture/01_01.bvh", "export_walk.bvh",
                                 "export_pose.bvh", "export_short.bvh"}) {
            ASSERT_TRUE(Open(DataPath(name))) << name;
            figures.push_back(skeletons.back().get());
        }
        // The assertion below needs picks given in ascending order, since Selected reports them
        // that way.
        for (int i : picks) RealClick(Entries(), OnText(i));
        ASSERT_EQ(Selected(), picks);
    }

    // Close selected leaves exactly the entries the user did not pick.
    void ExpectCloseKeepsAllBut(const std::vector<int>& picks) {
        // Close acts on the selection; for picks {1, 3} among five figures, the expected survivors
        // are figures 0, 2 and 4.
        Choose(wxID_CLOSE);
        std::vector<Skeleton*> kept;
        for (size_t i = 0; i < figures.size(); ++i)
            if (std::find(picks.begin(), picks.end(), static_cast<int>(i)) == picks.end())
                kept.push_back(figures[i]);
        std::vector<Skeleton*> left;
        for (const auto& figure : skeletons) left.push_back(figure.get());
        EXPECT_EQ(left, kept);
        EXPECT_EQ(list()->GetCount(), static_cast<int>(kept.size()));
    }

    void TearDown() override {
        ParkPointer();
        FrameTest::TearDown();
    }

    // One pointer per opened clip, in opening order; they are only compared against the skeletons
    // left after closing.
    std::vector<Skeleton*> figures;
};

}  // namespace

TEST_F(FileListTest, ClickBesideTheEntriesKeepsTheSelection) {
    OpenAndPick({1, 3});
    wxRect last;
    ASSERT_TRUE(list()->GetItemRect(4, last));
    // There must be more than 40 pixels of empty list below the last entry, so that a click 30
    // below it hits the window but no entry.
    ASSERT_GT(Entries()->GetClientSize().y, last.GetBottom() + 40);
    RealClick(Entries(), wxPoint(OnText(0).x, last.GetBottom() + 30));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    ExpectCloseKeepsAllBut({1, 3});
}

TEST_F(FileListTest, RightClickOnAnEntryKeepsTheSelection) {
    OpenAndPick({1, 3});
    // Right clicks on an unselected entry (2) and a selected one (3) must both keep {1, 3}.
    RealClick(Entries(), OnText(2), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    RealClick(Entries(), OnText(3), wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    ExpectCloseKeepsAllBut({1, 3});
}

TEST_F(FileListTest, NavigationKeysMoveTheFocusButNotTheSelection) {
    OpenAndPick({0, 2, 3});
    const struct {
        int key;
        int modifiers;
        int focus;  // the focused entry afterwards, -1: not checked
    } keys[] = {
        {WXK_HOME, wxMOD_NONE, 0}, {WXK_DOWN, wxMOD_NONE, 1},   {WXK_END, wxMOD_NONE, 4},
        {WXK_UP, wxMOD_NONE, 3},   {WXK_PAGEUP, wxMOD_NONE, 0}, {WXK_PAGEDOWN, wxMOD_NONE, 4},
        {WXK_UP, wxMOD_SHIFT, 3},  {WXK_DOWN, wxMOD_SHIFT, 4},  {WXK_HOME, wxMOD_SHIFT, 0},
        {WXK_END, wxMOD_SHIFT, 4}, {WXK_UP, wxMOD_CONTROL, 3},  {WXK_SPACE, wxMOD_CONTROL, 3},
        {'A', wxMOD_CONTROL, -1},  {'0', wxMOD_NONE, -1},  // finds the entry whose name begins with
                                                           // it
    };
    for (const auto& k : keys) {
        // Failures are labelled with the key code and modifiers of the row being tried.
        SCOPED_TRACE(testing::Message() << "key " << k.key << " modifiers " << k.modifiers);
        // Each key starts from the user's picks, whatever the key before did.
        for (int i = 0; i < 5; ++i) list()->Select(i, i == 0 || i == 2 || i == 3);
        RealKey(k.key, k.modifiers);
        EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3}));
        if (k.focus >= 0) {
            // With five entries, Home and PageUp must focus entry 0, and End and PageDown entry 4.
            EXPECT_EQ(Focused(), k.focus);
        }
    }
    ExpectCloseKeepsAllBut({0, 2, 3});
}
