#include "app/MessageText.h"

#include <algorithm>
#include <iterator>

namespace {

// Where a line may already break: the words of a message end there.
bool EndsWord(wxUniChar c) {
    switch (c.GetValue()) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case kInvisibleBreak:
            return true;
        default:
            return false;
    }
}

// Whether `c` belongs to the character before it (the combining marks of the
// common scripts, joiners, variation selectors, emoji modifiers): a break
// before it would show an accent apart from its letter.
bool ContinuesCharacter(wxUniChar c) {
    struct Range {
        wxUint32 first, last;
    };
    static const Range kContinuing[] = {
        {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05C7},   {0x0610, 0x061A},
        {0x064B, 0x065F}, {0x0670, 0x0670},   {0x06D6, 0x06ED},   {0x1AB0, 0x1AFF},
        {0x1DC0, 0x1DFF}, {0x200C, 0x200D},   {0x20D0, 0x20FF},   {0xFE00, 0xFE0F},
        {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
    };
    const wxUint32 code = c.GetValue();
    return std::any_of(std::begin(kContinuing), std::end(kContinuing),
                       [code](const Range& r) { return r.first <= code && code <= r.last; });
}

// Whether a line may break between `before` and `after` without parting a
// character.
bool MayPart(wxUniChar before, wxUniChar after) {
    constexpr wchar_t kZeroWidthJoiner = 0x200D;
    return before != kZeroWidthJoiner && !ContinuesCharacter(after);
}

wxString WithBreakOpportunities(const wxString& text) {
    wxString broken;
    broken.reserve(text.length() + text.length() / kLongestUnbrokenRun + 1);
    for (auto it = text.begin(); it != text.end();) {
        if (EndsWord(*it)) {
            broken += *it++;
            continue;
        }
        const auto wordEnd = std::find_if(it, text.end(), EndsWord);
        if (std::size_t(std::distance(it, wordEnd)) <= kLongestUnbrokenRun) {
            broken.append(it, wordEnd);
            it = wordEnd;
            continue;
        }
        // Characters since the last break, a letter's marks not counted.
        std::size_t piece = 0;
        for (wxUniChar before = 0; it != wordEnd; before = *it++) {
            const bool mayPart = before != 0 && MayPart(before, *it);
            if (mayPart && (before == '/' || piece >= kLongestUnbrokenRun)) {
                broken += kInvisibleBreak;
                piece = 0;
            }
            broken += *it;
            if (!ContinuesCharacter(*it)) ++piece;
        }
    }
    return broken;
}

}  // namespace

wxString MessageText(const std::string& message) {
    wxString text = wxString::FromUTF8(message);
    if (text.empty()) text = wxString::From8BitData(message.c_str());
    return WithBreakOpportunities(text);
}
