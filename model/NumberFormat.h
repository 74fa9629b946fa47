#pragma once

#include <string>

// Locale-independent number text, as printf's "%.<precision>g" writes it in the
// "C" locale.
std::string FormatGeneral(double value, int precision);
