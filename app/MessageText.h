#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// A break opportunity that does not show; GTK's text layout honours it.
constexpr wchar_t kInvisibleBreak = 0x200B;  // ZERO WIDTH SPACE
// The longest word a box shows without a break opportunity in it: about half
// of the 60 characters a GTK message box's line holds, so a piece of a long
// word still shares a line with the text around it.
constexpr std::size_t kLongestUnbrokenRun = 32;

// A message for a box: messages carry file names as bytes, and a name that is
// not UTF-8 must not blank the whole message. GTK wraps a box's text only where
// a line may break, so a long path would widen the box past the screen: a word
// longer than kLongestUnbrokenRun gets invisible breaks after each '/' and
// wherever a piece of it would still be longer.
wxString MessageText(const std::string& message);
