/*
 * Cuts a file name's extension in place.
 */
#include "model/FileName.h"

void StripExtension(std::string& name) {
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) return;
    const std::string::size_type separator = name.find_last_of("/\\");
    // In "a.b/c" the dot precedes the slash, so nothing is cut.
    if (separator != std::string::npos && separator > dot) return;
    name.erase(dot);
}
