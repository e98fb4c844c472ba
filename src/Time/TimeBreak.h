#pragma once

#include "Time/Slice.h"

/// A strip entry that shows nothing and is never read back from a scene.
class TimeBreak : public Slice {
public:
    explicit TimeBreak(Document& theDoc) : Slice(theDoc, SliceKind::TimeBreak) {}
};
