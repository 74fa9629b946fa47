#pragma once

#include <wx/app.h>

class MyApp : public wxApp {
public:
    // Seeds the colour generator, opens the main window and connects the error
    // box. The program takes no command-line arguments.
    bool OnInit() override;
};
