#pragma once

#include <wx/string.h>

#include <string>

class wxFileDialog;

// The file the user chose in a file dialog: its folder and its name.
struct ChosenFile {
    wxString name;  // as the dialog shows it
    // Both as the file system takes them.
    std::string dir;
    std::string file;
};

// Takes the folder and the name from the dialog's full path: for a path typed
// into the dialog, the dialog's own directory is still the folder it was
// showing.
ChosenFile GetChosenFile(const wxFileDialog& dialog);
