/*
 * Moves and scales the canvas on the stage, at once or over several frames. Ordinary moves pass
 * through SetCanvasPosition, which applies the pan limits and redraws the callout arrow. A zoom
 * and a move each keep their state in an optional that exists only while they run; a frame event
 * advances it, and one function ends it whether it has finished or is broken off. PushAside and
 * RestorePushAside build on the move and share the remembered position.
 */
#include "Canvas/Canvas.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/CalloutArrow.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/Stage.h"
#include "Toolbox/Easing.h"

namespace {

/// This much of the content always stays on screen.
constexpr double panMargin = 100;
constexpr double zoomDuration = 500;
constexpr double pushDuration = 500;
/// A push this short is not worth the movement.
constexpr double smallestPush = 4;

QPointF Between(QPointF from, QPointF to, double fraction) {
    return {std::lerp(from.x(), to.x(), fraction), std::lerp(from.y(), to.y(), fraction)};
}

} // namespace

void Canvas::SetCanvasPosition(QPointF position) {
    SetPosition(position);
    LimitCanvasPosition();
    theDoc.calloutArrow->Draw();
}

void Canvas::LimitCanvasPosition() {
    const double margin = panMargin * theDoc.screen->guiScale;
    const QSizeF stage = theDoc.app.Size();
    const QRectF content = ContentBounds();

    // Not std::clamp: on a small stage the limits cross, and the upper one wins.
    const auto limited = [&](double position, double contentStart, double contentEnd, double room) {
        // With zoom 1, a margin of 100, content from 0 to 500 and a stage 800 wide, the position
        // stays between -400 and 700.
        return std::min(std::max(position, margin - contentEnd * Zoom()),
                        room - margin - contentStart * Zoom());
    };
    SetPosition(
        limited(X(), content.left(), content.right(), stage.width()),
        limited(Y(), content.top(), content.bottom(), stage.height() - theDoc.bottomBar->bottomBarHeight));
}

void Canvas::ApplyScale(double factor, QPointF pivot) {
    const double wanted = Zoom() * factor;
    // The content under the pivot stays put: at position 100, pivot 300 and factor 2 the new
    // position is -100. When the scale hits a limit, the factor no longer matches the real change,
    // so the position is kept.
    const bool withinBounds = wanted > minScale && wanted < maxScale;
    // The scale is set first because the pan limits are worked out from the current zoom.
    SetScaleValue(std::clamp(wanted, minScale, maxScale));
    SetCanvasPosition(withinBounds ? (Position() - pivot) * factor + pivot : Position());
}

double Canvas::Progress(const ViewAnimation& animation) const {
    return Easing::Progress(theDoc.Now() - animation.startTime, animation.duration);
}

void Canvas::AnimateZoom(QPointF endPosition, double endScale, Callback<> done) {
    theDoc.Trace();
    zoomAnimation = {.from = Position(),
                     .to = endPosition,
                     .fromScale = Zoom(),
                     .toScale = endScale,
                     .startTime = theDoc.Now(),
                     .duration = zoomDuration,
                     .done = std::move(done)};
    theDoc.screen->RegisterFrameEvent(*this, &Canvas::AnimateZoomTick);
    AnimateZoomTick();
}

void Canvas::AnimateZoomTick() {
    const double progress = Progress(*zoomAnimation);
    const double eased = Easing::EaseInOutQuad(progress);
    // Bypasses the pan limits, so the zoom ends exactly at the position it was given.
    SetPosition(Between(zoomAnimation->from, zoomAnimation->to, eased));
    SetScaleValue(std::lerp(zoomAnimation->fromScale, zoomAnimation->toScale, eased));
    if (progress >= 1)
        KillAnimateZoom();
}

void Canvas::KillAnimateZoom() {
    if (!zoomAnimation)
        return;
    theDoc.screen->UnregisterFrameEvent(*this, &Canvas::AnimateZoomTick);
    // The state is emptied before the callback runs, so the callback finds no zoom in progress. It
    // runs after an early stop too, with the view left where the last tick put it.
    std::exchange(zoomAnimation, std::nullopt)->done();
    RenderObjects(RenderKind::All);
}

void Canvas::StartCanvasMove(QPointF target, double duration, Callback<> done) {
    theDoc.Trace();
    canvasMove = {.from = Position(),
                  .to = target,
                  .startTime = theDoc.Now(),
                  .duration = duration,
                  .done = std::move(done)};
    theDoc.screen->RegisterFrameEvent(*this, &Canvas::CanvasMoveTimerTick);
}

void Canvas::CanvasMoveTimerTick() {
    const double progress = Progress(*canvasMove);
    SetCanvasPosition(Between(canvasMove->from, canvasMove->to, Easing::EaseOutCubic(progress)));
    if (progress >= 1)
        CancelCanvasMove();
}

void Canvas::CancelCanvasMove() {
    if (!canvasMove)
        return;
    theDoc.screen->UnregisterFrameEvent(*this, &Canvas::CanvasMoveTimerTick);
    // Also runs the callback of a move that is cut short, so cancelling a restore forgets the
    // remembered position as well.
    std::exchange(canvasMove, std::nullopt)->done();
}

void Canvas::PushAside(QPointF anchorPoint, const QRectF& dialogRect) {
    theDoc.Trace();
    const double margin = theDoc.calloutDistance * theDoc.screen->guiScale;
    const QRectF keepClear = Grown(dialogRect, margin);
    if (!keepClear.contains(anchorPoint))
        return;

    const bool inLeftHalf = anchorPoint.x() < theDoc.app.Width() / 2;
    // Moves the anchor to the nearer-to-centre edge of the area: at x 300 on a stage 1000 wide,
    // with the area from 200 to 500, the shift is 200.
    const double shift = (inLeftHalf ? keepClear.right() : keepClear.left()) - anchorPoint.x();
    if (std::abs(shift) <= smallestPush)
        return;
    // Only the first push records the position; a second one starts from a canvas already moved,
    // and restoring must lead back to before both.
    if (!pushedAsideOldCenter)
        pushedAsideOldCenter = Position();
    StartCanvasMove({X() + shift, Y()}, pushDuration);
}

void Canvas::RestorePushAside() {
    if (pushedAsideOldCenter)
        StartCanvasMove(*pushedAsideOldCenter, pushDuration, Bind([this] { pushedAsideOldCenter.reset(); }));
}

QPointF Canvas::UnpushedPosition(QPointF stagePoint) const {
    // If the canvas went from x 100 to 300, a point at 450 maps to 250.
    return pushedAsideOldCenter ? stagePoint + *pushedAsideOldCenter - Position() : stagePoint;
}
