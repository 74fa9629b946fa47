#include <dlfcn.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>

#include "tests/gui/GuiTest.h"

using namespace guitest;

namespace {

// The text of a save dialog's name field, read from GTK's chooser: wx
// learns of the name the chooser shows only later. The program reaches GTK
// only through wx, so the GTK calls are looked up at run time.
std::string NameField(wxFileDialog* dialog) {
    const auto nameOf = reinterpret_cast<char* (*)(GtkWidget*)>(
        dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
    const auto freeText = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!nameOf || !freeText) {
        ADD_FAILURE() << "GTK's file chooser functions not found";
        return "";
    }
    char* name = nameOf(dialog->GetHandle());
    const std::string text = name ? name : "";
    freeText(name);
    return text;
}

// Notes the name field of the next file dialog, a moment after it opens,
// and cancels the dialog.
class NameFieldReader : public wxModalDialogHook {
public:
    NameFieldReader() { Register(); }
    ~NameFieldReader() override { Unregister(); }

    std::vector<std::string> names;

protected:
    int Enter(wxDialog* dialog) override {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files) return wxID_NONE;
        Pump(50);
        names.push_back(NameField(files));
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

using ExportDialogTest = FrameTest;

TEST_F(ExportDialogTest, NameFieldStartsWithTheExtensionOnce) {
    ASSERT_TRUE(Open(DataPath("two_joints.bvh")));
    NameFieldReader reader;
    Choose(ID_EXPORT);
    EXPECT_EQ(reader.names, std::vector<std::string>{".inc"});
}
