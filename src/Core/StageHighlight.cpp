/*
 * Draws the disc once at full size and from then on changes only its scale and alpha, in a tick
 * that runs on frame events and takes the disc off its parent once the duration is over.
 */
#include "Core/StageHighlight.h"

#include "Core/Document.h"

namespace {

constexpr double discShare = 0.9;
constexpr double hairline = 0;

} // namespace

StageHighlight::StageHighlight(Document& theDoc, PulseDirection direction, double size, double duration,
                               quint32 color)
    : theDoc(theDoc), direction(direction), duration(duration), startTime(theDoc.Now()) {
    DrawCircle({}, size * discShare / 2, Rgb(color), Pen(Qt::black, hairline));
    // Applies the state of time zero at once, so the disc is not left at full size until the first
    // frame event.
    StageHighlightTick();
    theDoc.screen->RegisterFrameEvent(*this, &StageHighlight::StageHighlightTick);
}

void StageHighlight::StageHighlightTick() {
    const auto elapsed = static_cast<double>(theDoc.Now() - startTime);
    if (elapsed >= duration) {
        RemoveFromParent();
        return;
    }
    const double progress = elapsed / duration;
    const double scale = direction == PulseDirection::Grow ? progress : 1 - progress;
    SetScale(scale);
    // The alpha falls as the disc grows: at scale 0.25 it is 0.5625, at 0.5 it is 0.25.
    SetAlpha((1 - scale) * (1 - scale));
}
