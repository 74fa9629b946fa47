#pragma once

// Whether a message is text an error box shows as written: valid UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF) without control
// characters (U+0000-U+001F, U+007F-U+009F), marks that change the text's
// direction and line separators. The reader's tests and its fuzz
// target check every message with it.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline bool IsReadableUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto first = static_cast<unsigned char>(text[at]);
        const int length = first < 0x80         ? 1
                           : first >> 5 == 0x6  ? 2
                           : first >> 4 == 0xE  ? 3
                           : first >> 3 == 0x1E ? 4
                                                : 0;
        if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) return false;
        std::uint32_t code = length == 1 ? first : first & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
            if (next >> 6 != 0x2) return false;
            code = code << 6 | (next & 0x3F);
        }
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
        // Direction marks, embeddings, overrides and isolates, and the line and
        // paragraph separators.
        if (code == 0x061C || code == 0x200E || code == 0x200F ||
            (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069))
            return false;
        at += static_cast<std::size_t>(length);
    }
    return true;
}
