/*
 * Splits the dialog's chosen path into a display name and file-system folder and name strings.
 */
#include "app/ChosenFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

ChosenFile GetChosenFile(const wxFileDialog& dialog) {
    const wxFileName chosen(dialog.GetPath());
    ChosenFile result;
    result.name = chosen.GetFullName();
    result.dir = std::string(chosen.GetPath().fn_str());
    result.file = std::string(result.name.fn_str());
    return result;
}
