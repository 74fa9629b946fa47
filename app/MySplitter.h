#pragma once

#include <wx/splitter.h>

// The frame's client window: the list of opened files on the left, the view on
// the right. Remembers where the user left the sash, so that hiding and showing
// the list brings it back at the same width.
class MySplitter : public wxSplitterWindow {
public:
    explicit MySplitter(wxWindow* parent);

    // Splits vertically at the remembered sash position; false (and nothing
    // changes) when already split or a pane is not a child of the splitter.
    bool SplitWithSavedSash(wxWindow* left, wxWindow* right);
    void OnSashPosChanged(wxSplitterEvent& event);

    int savedSashPosition = 100;

private:
    wxDECLARE_EVENT_TABLE();
};
