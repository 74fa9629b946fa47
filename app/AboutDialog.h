#pragma once

#include <wx/dialog.h>

// The small fixed-size box of the About command.
class AboutDialog : public wxDialog {
public:
    explicit AboutDialog(wxWindow* parent);
};
