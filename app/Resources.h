#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

#include <string>

// The program's pictures, looked up by name: the icon "dancer" and the toolbar
// bitmaps "open", "help", "back", "back_one", "stop", "fwd_one", "fwd", "reset".
// An unknown name gives an invalid icon or bitmap.
wxIcon LoadIconResource(const std::string& name);
wxBitmap LoadBitmapResource(const std::string& name);
// Every size of the named icon, for a window's title bar and task switcher.
wxIconBundle LoadIconBundleResource(const std::string& name);
