#pragma once

#include <wx/msgdlg.h>

// The program's message boxes. The toolkit's box lets the user select its text
// and copy it, so the text is shown exactly as given; but GTK breaks its lines
// only between words, and a long path would make the box wider than the screen.
// This box's lines also break within a word too long for a line.
class WrappingMessageDialog : public wxMessageDialog {
public:
    using wxMessageDialog::wxMessageDialog;

    int ShowModal() override;
};
