#include "app/OverwriteQuestion.h"

#include <dlfcn.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "app/MessageText.h"

namespace {

// GTK's answers to its file chooser's "confirm-overwrite" signal.
enum ChooserConfirmation { kAcceptFilename = 1, kSelectAgain = 2 };

// The program reaches GTK only through wx, so the few GTK calls it needs here
// are looked up at run time.
using ConnectSignal = unsigned long (*)(void* instance, const char* signal, void (*handler)(),
                                        void* data, void (*destroy)(void*, void*), int flags);
using ChosenFilename = char* (*)(void* chooser);
using FreeText = void (*)(void* text);

int AskBeforeOverwriting(void* chooser, void* data) {
    const auto chosenFilename =
        reinterpret_cast<ChosenFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
    const auto freeText = reinterpret_cast<FreeText>(dlsym(RTLD_DEFAULT, "g_free"));
    char* filename = chosenFilename(chooser);
    const std::string path = filename ? filename : "";
    freeText(filename);
    auto* dialog = static_cast<wxFileDialog*>(data);
    wxMessageDialog ask(dialog, MessageText(OverwriteQuestionText(path)), "Export",
                        wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    ask.SetYesNoLabels("&Replace", "&Cancel");
    return ask.ShowModal() == wxID_YES ? kAcceptFilename : kSelectAgain;
}

}  // namespace

void AskOwnOverwriteQuestion(wxFileDialog& dialog) {
    const auto connect =
        reinterpret_cast<ConnectSignal>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    if (!connect || !dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename") ||
        !dlsym(RTLD_DEFAULT, "g_free") || !dialog.GetHandle())
        return;
    connect(dialog.GetHandle(), "confirm-overwrite",
            reinterpret_cast<void (*)()>(&AskBeforeOverwriting), &dialog, nullptr, 0);
}

std::string OverwriteQuestionText(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    return "The main include file " + path.substr(slash + 1) + " already exists in " + folder +
           ".\nDo you want to replace it?";
}
