#pragma once

#include <wx/listctrl.h>

// The list of opened files: one entry per figure, each with a check box and its
// own text colour. Check marks and the selection are independent; any number of
// entries can be selected, each click on an entry's text toggling its
// selection. No other input changes the selection (keys move only the focus).
// Ticking or unticking an entry by hand sends wxEVT_LIST_ITEM_CHECKED or
// wxEVT_LIST_ITEM_UNCHECKED to the parent chain; Check() sends nothing.
class FileList : public wxListCtrl {
public:
    FileList(wxWindow* parent, wxWindowID id);

    int GetCount() const { return GetItemCount(); }
    // Appends an entry with the given text and text colour; returns its index.
    int Append(const wxString& text, const wxColour& colour);
    void Check(int index, bool on = true);
    bool IsChecked(int index) const;
    bool IsSelected(int index) const;
    void Select(int index, bool on = true);
    void Delete(int index);

private:
    void OnSize(wxSizeEvent& event);
    void OnClick(wxMouseEvent& event);
    void OnCheckEvent(wxListEvent& event);
    void OnSelectionEvent(wxListEvent& event);
    void FitColumn();

    bool checkingInCode = false;
    bool selectingInCode = false;
};
