#pragma once

#include <wx/defs.h>

// Command, window and timer identifiers. Open, Close and Exit use the toolkit's
// standard ones (wxID_OPEN 5000, wxID_CLOSE 5001, wxID_EXIT 5006).
//
// The program's own identifiers 5013 to 5031 lie inside the range the toolkit
// keeps for its standard identifiers (wxID_LOWEST 4999 to wxID_HIGHEST 5999).
// They keep these numbers because the event table, the timer's owner and the
// tests know the commands by them. Two things follow: a number may equal a
// standard identifier of another meaning (see ID_ABOUT), and GTK would give
// such a menu item that standard command's shortcut, which is why the menu
// bar creates every item under a number above the range first.
static_assert(wxID_OPEN == 5000 && wxID_CLOSE == 5001 && wxID_EXIT == 5006,
              "standard identifiers as the program numbers them");

// About keeps its old standard number 5013: this toolkit's wxID_ABOUT is 5014,
// which is ID_PLAY_BACKWARD here, so About would disable with the playback
// tools and run Play backward.
enum { ID_ABOUT = 5013 };

enum {
    ID_PLAY_BACKWARD = 5014,
    ID_STEP_BACKWARD,   // 5015
    ID_PAUSE,           // 5016
    ID_STEP_FORWARD,    // 5017
    ID_PLAY_FORWARD,    // 5018
    ID_RESET_TIME,      // 5019
    ID_CYCLE,           // 5020
    ID_EXPORT,          // 5021
    ID_SOLID,           // 5022
    ID_RESET_VIEW,      // 5023
    ID_SHOW_FILE_LIST,  // 5024
    ID_SHOW_TOOLBAR,    // 5025
    ID_SHOW_STATUSBAR,  // 5026
    ID_TOOLBAR,         // 5027: the toolbar window
    ID_FILE_LIST,       // 5028: the list of opened files
    ID_TIMER_FORWARD,   // 5029
    ID_TIMER_BACKWARD,  // 5030
    ID_TIMER_EXPORT     // 5031
};

static_assert(ID_TIMER_EXPORT == 5031, "identifiers are consecutive from 5014");
