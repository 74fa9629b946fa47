#include "bvh/ReadableText.h"

#include <cstddef>

namespace {

// How a valid UTF-8 character goes on after its first byte: its length in
// bytes and the range of its second byte (the later ones are 0x80-0xBF). The
// ranges leave out overlong forms, UTF-16 surrogates and code points past
// U+10FFFF.
struct Lead {
    std::size_t length;  // 0: no character begins with this byte
    unsigned char low;
    unsigned char high;
};

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

Lead LeadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, kContinuationLow, kContinuationHigh};
    if (b == 0xE0) return {3, 0xA0, kContinuationHigh};
    if (b == 0xED) return {3, kContinuationLow, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, kContinuationLow, kContinuationHigh};
    if (b == 0xF0) return {4, 0x90, kContinuationHigh};
    if (b == 0xF4) return {4, kContinuationLow, 0x8F};
    if (b >= 0xF1 && b <= 0xF3) return {4, kContinuationLow, kContinuationHigh};
    return {0, 0, 0};
}

// C0 controls, DEL, and the C1 controls U+0080-U+009F (0xC2 0x80-0x9F); and
// the marks that change the direction of the text around them or break its
// line, which would reorder or split a box's text: the Arabic letter mark
// U+061C (0xD8 0x9C), U+200E and U+200F (0xE2 0x80 0x8E-0x8F), the line and paragraph separators
// U+2028 and U+2029 and the embeddings and overrides U+202A-U+202E (0xE2 0x80 0xA8-0xAE), and the
// isolates U+2066-U+2069 (0xE2 0x81 0xA6-0xA9).
bool IsControl(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return first < 0x20 || first == 0x7F;
    const auto second = static_cast<unsigned char>(character[1]);
    if (character.size() == 2)
        return (first == 0xC2 && second <= 0x9F) || (first == 0xD8 && second == 0x9C);
    if (character.size() != 3 || first != 0xE2) return false;
    const auto third = static_cast<unsigned char>(character[2]);
    if (second == 0x80) return third == 0x8E || third == 0x8F || (third >= 0xA8 && third <= 0xAE);
    return second == 0x81 && third >= 0xA6 && third <= 0xA9;
}

void AppendEscaped(std::string& text, unsigned char b) {
    if (b == 0) {
        text += "\\0";
        return;
    }
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    text += "\\x";
    text += kHexDigits[b >> 4];
    text += kHexDigits[b & 0xF];
}

}  // namespace

std::string ReadableText(std::string_view bytes, bool cut) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Lead lead = LeadOf(static_cast<unsigned char>(bytes[at]));
        // The bytes from `at` that belong to the character, as far as they go.
        std::size_t length = lead.length == 0 ? 0 : 1;
        while (length > 0 && length < lead.length && at + length < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[at + length]);
            const bool second = length == 1;
            if (next < (second ? lead.low : kContinuationLow) ||
                next > (second ? lead.high : kContinuationHigh))
                break;
            ++length;
        }
        const bool whole = lead.length > 0 && length == lead.length;
        if (!whole && length > 0 && at + length == bytes.size() && cut) break;
        if (!whole) {
            AppendEscaped(text, static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        const std::string_view character = bytes.substr(at, length);
        if (IsControl(character)) {
            for (const char c : character) AppendEscaped(text, static_cast<unsigned char>(c));
        } else {
            text += character;
        }
        at += length;
    }
    return text;
}
