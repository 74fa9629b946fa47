#pragma once

#include <wx/string.h>

#include <string>

// A message for a box, as the user may copy it from there: messages carry file
// names as bytes, and a name that is not UTF-8 must not blank the whole
// message, so such a message shows its bytes as Latin-1 characters. Nothing is
// added: the box itself wraps long words (see WrappingMessageDialog).
wxString MessageText(const std::string& message);
