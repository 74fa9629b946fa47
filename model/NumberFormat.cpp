/*
 * Formats into a stack buffer with std::to_chars, which never consults the locale.
 */
#include "model/NumberFormat.h"

#include <charconv>

std::string FormatGeneral(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}
