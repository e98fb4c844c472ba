/*
 * Shows one of three marks according to the timeline mode, or none when it is off. While editing,
 * a frame event turns the gear by rotating the whole group, so leaving that mode must both stop
 * the event and set the rotation back.
 */
#include "Time/Playhead.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/VectorImage.h"

#include <QtMath>

namespace {

constexpr double markAlpha = 0.7;
constexpr QPointF markOffset(1, 2);
constexpr double gearScale = 0.8;
constexpr qint64 gearTurnInterval = 50;
// A full turn takes 360 * 33 = 11880 ms.
constexpr double millisecondsPerDegree = 33;

void Center(VectorImage& image, double height, QPointF center) {
    const QSizeF natural = image.GetArtwork().ViewBox().size();
    // Keeps the proportions of the artwork: a view box of 20 by 10 at height 40 becomes 80 wide.
    const double width = height * natural.width() / natural.height();
    image.SetSize(width, height);
    image.SetPosition(center - QPointF(width, height) / 2);
}

} // namespace

Playhead::Playhead(Document& theDoc)
    : theDoc(theDoc),
      paused(Add<VectorImage>(Artwork::Icon("PlayheadPaused"))),
      playing(Add<VectorImage>(Artwork::Icon("PlayheadPlaying"))),
      gear(Add<VectorImage>(Artwork::Icon("PlayheadGear"))) {
    SetPointerEnabled(false);
}

void Playhead::Init() {
    const BottomBar& bar = *theDoc.bottomBar;
    for (VectorImage* mark : {&paused, &playing}) {
        Center(*mark, bar.bottomBarHeight, markOffset * bar.localScale);
        mark->SetAlpha(markAlpha);
    }
    // The gear gets no offset, as the group turns about its origin and the gear would wobble.
    Center(gear, bar.bottomBarHeight * gearScale, {});
    UpdatePlayheadType(TimelineMode::Off);
}

void Playhead::UpdatePlayheadType(TimelineMode mode) {
    paused.SetVisible(mode == TimelineMode::Pause);
    playing.SetVisible(mode == TimelineMode::Play);
    gear.SetVisible(mode == TimelineMode::Edit);
    if (mode == TimelineMode::Edit) {
        theDoc.screen->RegisterFrameEvent(*this, &Playhead::UpdateGearRotation);
        // Sets the angle at once instead of waiting for the next frame.
        UpdateGearRotation();
    } else {
        theDoc.screen->UnregisterFrameEvent(*this, &Playhead::UpdateGearRotation);
        SetRotation(0);
    }
}

void Playhead::UpdateGearRotation() {
    const qint64 now = theDoc.Now();
    if (theDoc.screen->ShouldSuspendAnimation() || now - lastTurnTimer <= gearTurnInterval)
        return;
    lastTurnTimer = now;
    // The angle follows from the clock and not from the previous angle, so skipped frames cause a
    // jump but no lag.
    SetRotation(qDegreesToRadians(static_cast<double>(now) / millisecondsPerDegree));
}
