/*
 * Replaces GTK's overwrite confirmation in the save dialog with a box whose text wraps.
 * AskOwnOverwriteQuestion connects AskBeforeOverwriting to the chooser's "confirm-overwrite"
 * signal and passes the wxFileDialog as data. The handler reads the chosen name from that dialog
 * and answers either accept or select again. The connection needs the dialog's native handle and
 * the looked-up connect function. Without GTK, or without either of these, nothing is connected
 * and the toolkit's own question stays.
 */
#include "app/OverwriteQuestion.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
#include "app/ChosenFile.h"
#include "app/GtkFunction.h"
#include "app/MessageText.h"
#include "app/WrappingMessageDialog.h"

namespace {

// GTK's answers to its file chooser's "confirm-overwrite" signal.
enum ChooserConfirmation { kAcceptFilename = 1, kSelectAgain = 2 };

using ConnectSignal = unsigned long(void* instance, const char* signal, void (*handler)(),
                                    void* data, void (*destroy)(void*, void*), int flags);

int AskBeforeOverwriting(void* /*chooser*/, void* data) {
    auto* dialog = static_cast<wxFileDialog*>(data);
    // The dialog reads the chooser's name as it stands now.
    const ChosenFile chosen = GetChosenFile(*dialog);
    WrappingMessageDialog ask(
        dialog, MessageText(ReplaceQuestionText("main include file", chosen.file, chosen.dir)),
        "Export", wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    ask.SetYesNoLabels("&Replace", "&Cancel");
    // Cancel returns the user to the chooser with the name still in it; the dialog does not close.
    return ask.ShowModal() == wxID_YES ? kAcceptFilename : kSelectAgain;
}

}  // namespace

void AskOwnOverwriteQuestion(wxFileDialog& dialog) {
    const auto connect = GtkFunction<ConnectSignal>("g_signal_connect_data");
    // With no native handle yet, there is no chooser to connect to, so nothing changes.
    if (!connect || !dialog.GetHandle()) return;
    connect(dialog.GetHandle(), "confirm-overwrite",
            reinterpret_cast<void (*)()>(&AskBeforeOverwriting), &dialog, nullptr, 0);
}
#else
void AskOwnOverwriteQuestion(wxFileDialog&) {}
#endif

std::string ReplaceQuestionText(const std::string& what, const std::string& file,
                                const std::string& dir) {
    return "The " + what + " " + file + " already exists in " + dir +
           ".\nDo you want to replace it?";
}
