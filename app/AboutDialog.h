#pragma once

#include <wx/dialog.h>

// The small box of the About command; it cannot be resized.
class AboutDialog : public wxDialog {
public:
    explicit AboutDialog(wxWindow* parent);
};
