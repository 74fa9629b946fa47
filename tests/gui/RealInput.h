#pragma once

#include <wx/window.h>

// Mouse clicks and keys sent through the X server (XTest), as a user gives
// them: unlike events made up in the test, they run the toolkit's own
// handling. Each call returns once the program has handled the input, or
// fails the test when the input never arrived.
namespace guitest {

// A click of `button` (wxMOUSE_BTN_LEFT, ...) at `point` in the client
// coordinates of `window`. As a window manager does, the click first gives the
// X input focus to the window's top-level window; which child of it takes the
// keys is for the program to choose.
void RealClick(wxWindow* window, const wxPoint& point, int button = wxMOUSE_BTN_LEFT);
// The same click into `widget`, a part of a window of the toolkit's own that wx
// does not know (a message box): that input never passes wx, so the caller
// waits for what the click does.
void RealClick(GtkWidget* widget, const wxPoint& point);
// A press and release of `keyCode` with `modifiers` (wxMOD_SHIFT, ...), to the
// window that has the keyboard focus.
void RealKey(int keyCode, int modifiers = wxMOD_NONE);
// Moves the pointer off the main window, where it changes nothing.
void ParkPointer();

}  // namespace guitest
