/*
 * Decodes as UTF-8; an empty result, from bad or empty input, falls back to Latin-1.
 */
#include "app/MessageText.h"

wxString MessageText(const std::string& message) {
    const wxString text = wxString::FromUTF8(message);
    if (text.empty()) return wxString::From8BitData(message.c_str());
    return text;
}
