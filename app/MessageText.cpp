#include "app/MessageText.h"

wxString MessageText(const std::string& message) {
    wxString text = wxString::FromUTF8(message);
    if (text.empty()) text = wxString::From8BitData(message.c_str());
    return text;
}
