#pragma once

#include "Platform/Display/Group.h"
#include "Time/TimelineMode.h"

class Document;
class VectorImage;

/// The mark under the current step, centred on its origin: blue while paused, green while playing, and
/// a turning gear while editing.
class Playhead : public Group {
public:
    explicit Playhead(Document& theDoc);

    /// Takes its size from the toolbar.
    void Init();
    void UpdatePlayheadType(TimelineMode mode);

private:
    void UpdateGearRotation();

    Document& theDoc;
    VectorImage& paused;
    VectorImage& playing;
    VectorImage& gear;
    qint64 lastTurnTimer = 0;
};
