#include "app/FileList.h"

#include <wx/renderer.h>

FileList::FileList(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_NO_HEADER,
                 wxDefaultValidator, "listBox") {
    InsertColumn(0, wxString());
    EnableCheckBoxes(true);
    Bind(wxEVT_SIZE, &FileList::OnSize, this);
    Bind(wxEVT_LIST_ITEM_CHECKED, &FileList::OnCheckEvent, this);
    Bind(wxEVT_LIST_ITEM_UNCHECKED, &FileList::OnCheckEvent, this);
    Bind(wxEVT_LIST_ITEM_SELECTED, &FileList::OnSelectionEvent, this);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &FileList::OnSelectionEvent, this);
    // The entries live in a child window, which gets the clicks.
    for (wxWindow* child : GetChildren()) {
        child->Bind(wxEVT_LEFT_DOWN, &FileList::OnClick, this);
        child->Bind(wxEVT_LEFT_DCLICK, &FileList::OnClick, this);
    }
}

int FileList::Append(const wxString& text, const wxColour& colour) {
    const long index = InsertItem(GetItemCount(), text);
    SetItemTextColour(index, colour);
    return static_cast<int>(index);
}

void FileList::Check(int index, bool on) {
    // The control reports its own check changes too; only the user's clicks
    // should reach the frame.
    checkingInCode = true;
    CheckItem(index, on);
    checkingInCode = false;
}

bool FileList::IsChecked(int index) const { return IsItemChecked(index); }

bool FileList::IsSelected(int index) const {
    return GetItemState(index, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED;
}

void FileList::Select(int index, bool on) {
    selectingInCode = true;
    SetItemState(index, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    selectingInCode = false;
}

void FileList::Delete(int index) { DeleteItem(index); }

void FileList::OnSize(wxSizeEvent& event) {
    FitColumn();
    event.Skip();
}

void FileList::OnClick(wxMouseEvent& event) {
    // The control would select only the clicked entry (others need Ctrl);
    // here a click toggles one entry and leaves the others as they are.
    // Clicks on the check boxes, which the control draws with a margin of 5
    // pixels either side, and beside the entries keep the control's handling.
    wxWindow* entries = dynamic_cast<wxWindow*>(event.GetEventObject());
    const int checkBoxColumn =
        entries ? wxRendererNative::Get().GetCheckBoxSize(entries).x + 2 * 5 : 0;
    int flags = 0;
    const long index = HitTest(event.GetPosition(), flags);
    if (!entries || index < 0 || !(flags & wxLIST_HITTEST_ONITEM) ||
        event.GetPosition().x < checkBoxColumn) {
        event.Skip();
        return;
    }
    Select(index, !IsSelected(index));
    SetItemState(index, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    entries->SetFocus();
}

void FileList::OnCheckEvent(wxListEvent& event) {
    if (!checkingInCode) event.Skip();
}

void FileList::OnSelectionEvent(wxListEvent& event) {
    if (selectingInCode) {
        event.Skip();
        return;
    }
    // The control changed a selection on its own, as a plain list does for a
    // click beside the entries, a right click, a navigation key or a typed
    // letter. Only Select() and a click on an entry choose what Close removes,
    // so the change is undone at once, before anything is drawn.
    const long index = event.GetIndex();
    if (index >= 0 && index < GetItemCount())
        Select(index, event.GetEventType() == wxEVT_LIST_ITEM_DESELECTED);
}

void FileList::FitColumn() {
    const int width = GetClientSize().x;
    if (width > 0) SetColumnWidth(0, width);
}
