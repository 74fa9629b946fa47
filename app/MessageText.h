#pragma once

#include <wx/string.h>

#include <string>

// A message for a box: messages carry file names as bytes, and a name that is
// not UTF-8 must not blank the whole message.
wxString MessageText(const std::string& message);
