#include "model/PlaybackClock.h"

#include <charconv>

bool PlaybackClock::Play(bool forwardNow) {
    if (IsExporting()) return false;
    state = State::Playing;
    forward = forwardNow;
    return true;
}

bool PlaybackClock::StepForward() {
    if (IsExporting()) return false;
    ++steps;
    return true;
}

bool PlaybackClock::StepBackward() {
    if (IsExporting()) return false;
    --steps;
    return true;
}

bool PlaybackClock::Reset() {
    if (IsExporting()) return false;
    steps = 0;
    return true;
}

void PlaybackClock::Stop() { state = State::Stopped; }

void PlaybackClock::HoldForExport() {
    state = State::Exporting;
    steps = 0;
    // A Pause after the export plays forward.
    forward = true;
}

std::string FormatTimeText(double time) {
    // printf would follow the C locale, which GTK may have switched to a
    // decimal comma.
    char number[400];
    const std::to_chars_result result =
        std::to_chars(number, number + sizeof number, time, std::chars_format::fixed, 3);
    std::string text(number, result.ec == std::errc() ? result.ptr : number);
    if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
    return "Time: " + text + " s";
}
