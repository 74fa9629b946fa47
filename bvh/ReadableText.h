#pragma once

#include <string>
#include <string_view>

// `bytes` as text an error box shows as written: valid UTF-8 stays as it is
// (names in any script), a NUL byte shows as \0, and every other control
// character and every byte that is no part of valid UTF-8 shows as \x and two
// hex digits, such as \x1B. So does each byte of a mark that changes the
// direction of the text or breaks its line (U+061C, U+200E, U+200F,
// U+2028-U+202E, U+2066-U+2069). When `cut` is set the bytes are the start of a
// longer text, and a character they end inside is left out rather than shown
// as escapes.
std::string ReadableText(std::string_view bytes, bool cut = false);
