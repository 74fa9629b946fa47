#pragma once

#include <wx/app.h>

class MyFrame;

class MyApp : public wxApp {
public:
    // Seeds the colour generator, opens the main window and connects the error
    // box. The program takes no command-line arguments.
    bool OnInit() override;

    // Opens and shows the main window; it becomes the application's top
    // window and `mainFrame`.
    MyFrame* OpenMainFrame();
};
