/*
 * Builds the About box as three horizontal rows stacked in one vertical sizer: an icon beside the
 * title text, a centred description, and an Ok button whose wxID_OK identifier lets it end the
 * modal dialog.
 */
#include "app/AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/Resources.h"

// Without wxRESIZE_BORDER the user cannot resize the box, and 250 x 165 is only a floor that the
// sizing at the end may raise.
AboutDialog::AboutDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Kelvora 2", wxDefaultPosition, wxSize(250, 165),
               wxCAPTION | wxSYSTEM_MENU, "dialog") {
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* row1 = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBitmap* icon = new wxStaticBitmap(this, wxID_ANY, LoadIconResource("dancer"),
                                              wxPoint(0, 0), wxSize(32, 32), 0, "message");
    wxStaticText* title =
        new wxStaticText(this, wxID_ANY, "Kelvora 2\n\nWritten by the Kelvora 2 authors, 2003",
                         wxDefaultPosition, wxDefaultSize, 0, "message");
    row1->Add(icon, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    row1->Add(title, 1, wxTOP, 15);

    wxBoxSizer* row2 = new wxBoxSizer(wxHORIZONTAL);
    wxStaticText* about =
        new wxStaticText(this, wxID_ANY,
                         "A viewer for .bvh motion files, with export to\nfree ray tracer POV-Ray "
                         "(http://www.povray.org).",
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE, "message");
    row2->Add(about, 1, wxTOP, 10);

    wxBoxSizer* row3 = new wxBoxSizer(wxHORIZONTAL);
    wxButton* ok = new wxButton(this, wxID_OK, "Ok", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    // With proportion 1 and 80-pixel borders, the button fills its row less 160 pixels, so a
    // 250-wide row leaves it 90.
    row3->Add(ok, 1, wxLEFT | wxRIGHT, 80);

    top->Add(row1, 0, wxEXPAND, 0);
    top->Add(row2, 0, wxEXPAND, 0);
    // This spacer stretches to take any spare height, so the button sits low; the last spacer
    // keeps a fixed 10-pixel margin below it.
    top->Add(0, 10, 1, 0, 0);
    top->Add(row3, 0, wxEXPAND, 0);
    top->Add(0, 10, 0, 0, 0);

    SetSizer(top);
    SetAutoLayout(true);
    // 250 x 165 was laid out for a small system font; with a larger one the
    // box grows until every text shows whole, and never shrinks below that.
    const wxSize needed = ClientToWindowSize(top->GetMinSize());
    // A sizer needing 300 x 150 gives a 300 x 165 box.
    SetSize(wxSize(std::max(needed.x, 250), std::max(needed.y, 165)));
    Layout();
}
