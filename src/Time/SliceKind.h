#pragma once

/// The kinds of entry in the timeline strip.
enum class SliceKind { TimeNumber, TimeLabel, TimeBreak };

/// The entry's element name in a scene file.
constexpr const char* SliceKindName(SliceKind kind) {
    switch (kind) {
    case SliceKind::TimeNumber: return "TimeNumber";
    case SliceKind::TimeLabel: return "TimeLabel";
    case SliceKind::TimeBreak: break;
    }
    return "TimeBreak";
}
