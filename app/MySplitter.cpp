/*
 * A vertical splitter that remembers where the user last left the sash. Each sash-moved event
 * stores the position in savedSashPosition, and SplitWithSavedSash splits again at that stored
 * width.
 */
#include "app/MySplitter.h"

MySplitter::MySplitter(wxWindow* parent)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN,
                       "splitter") {
    // Neither pane can be dragged narrower than 20 pixels while the window is split.
    SetMinimumPaneSize(20);
}

bool MySplitter::SplitWithSavedSash(wxWindow* left, wxWindow* right) {
    // The toolkit asserts on these instead of just refusing.
    if (IsSplit() || !left || !right || left->GetParent() != this || right->GetParent() != this)
        return false;
    // Until the user first moves the sash, this splits at the initial value of 100.
    return SplitVertically(left, right, savedSashPosition);
}

void MySplitter::OnSashPosChanged(wxSplitterEvent&) { savedSashPosition = GetSashPosition(); }

// clang-format off
wxBEGIN_EVENT_TABLE(MySplitter, wxSplitterWindow)
    EVT_SPLITTER_SASH_POS_CHANGED(wxID_ANY, MySplitter::OnSashPosChanged)
wxEND_EVENT_TABLE()
