/*
 * Keeps a blurred, coloured copy of the object's silhouette as its lowest child while the object
 * is selected or highlighted for snapping. RenderBitmap decides whether a glow is wanted and
 * whether the present bitmap can stay, GlowResolution chooses how coarse it may be, and DrawGlow
 * paints it. A request in mustRender waits until a call outside a major screen update takes it.
 * AutoScale stands apart from the glow and turns the zoom into a magnification.
 */
#include "Objects/CanvasObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/Stage.h"
#include "Time/TimeSlices.h"

namespace {

constexpr quint32 glowColor = 0x0033FF;
constexpr quint32 timelineEditGlowColor = 0xFF8800;
/// In canvas units.
constexpr double glowBlur = 14;
/// How many times its blur a glow reaches out.
constexpr double glowReach = 1.5;
/// In pixels.
constexpr double minMargin = 3;
constexpr double captionSilhouetteBlur = 10;
constexpr double smallestDrawing = 2;

constexpr double screenMargin = 20;
constexpr double largestFullSizeSide = 1000;
constexpr int offScreenResolution = 4;

constexpr double autoScaleThreshold = 0.7;
constexpr double compactAutoScaleThreshold = 0.6;

bool IsCaption(ObjectKind kind) {
    return kind == ObjectKind::Caption || kind == ObjectKind::ShotVersion;
}

double GlowOpacity(ObjectKind kind, bool opaqueBackdrop) {
    switch (kind) {
    case ObjectKind::Camera: return 0.6;
    case ObjectKind::Caption:
    case ObjectKind::ShotVersion: return opaqueBackdrop ? 0.08 : 0.4;
    case ObjectKind::Storyboard:
    case ObjectKind::GenericSet:
    case ObjectKind::GenericLight: return 0.4;
    default: return 0.7;
    }
}

} // namespace

void CanvasObject::RenderBitmap(RenderKind renderKind) {
    if (theDoc.InMajorScreenUpdate()) {
        // A render asked for in full is owed to the next pass.
        mustRender = mustRender || renderKind == RenderKind::All;
        return;
    }

    // The request is taken even when no glow is wanted, so it cannot force a redraw after a later
    // selection.
    const bool requested = std::exchange(mustRender, false);
    // A snapping highlight glows even while disableGlow holds back the glow of selected objects.
    const bool wanted = glowWhenSelected && (snappingHighlight || (selected && !theCanvas.disableGlow));
    if (!wanted) {
        ClearBitmapCache();
        return;
    }

    const int resolution = GlowResolution(renderKind);
    // An ordinary call with an unchanged divisor keeps the bitmap, so a change of shape or colour
    // shows only if it sets mustRender or asks for RenderKind::All.
    if (requested || !objectBitmap || renderKind == RenderKind::All || resolution != lastRenderResolution)
        DrawGlow(resolution);
}

void CanvasObject::ClearBitmapCache() {
    if (objectBitmap)
        objectBitmap->RemoveFromParent();
    objectBitmap = nullptr;
}

int CanvasObject::GlowResolution(RenderKind renderKind) const {
    const QRectF box = Grown(mainObjects.StageBounds(), screenMargin);

    int divisor = theCanvas.renderResolution;
    if (renderKind == RenderKind::PostPan)
        divisor = box.intersects(theDoc.app.Rect()) ? 1 : offScreenResolution;
    // A longest side of 2500 is halved twice, to 1250 and 625, so the divisor grows fourfold.
    for (double side = std::max(box.width(), box.height()); side > largestFullSizeSide; side /= 2)
        divisor *= 2;
    return divisor;
}

void CanvasObject::DrawGlow(int resolution) {
    const QRectF area = mainObjects.ContentBounds();
    // Both sides must be tiny: a level line has almost no height and still gets its glow.
    if (area.width() < smallestDrawing && area.height() < smallestDrawing) {
        ClearBitmapCache();
        return;
    }

    const double pixelRatio = theDoc.app.PixelRatio();
    // Bitmap pixels per canvas unit. Zoom 2, pixel ratio 2 and divisor 4 give 1, so the blur is 14
    // and the margin 21.
    const double scale = theCanvas.Zoom() * pixelRatio / resolution;
    const double blur = glowBlur * scale;
    const double silhouetteBlur = IsCaption(kind) ? captionSilhouetteBlur * pixelRatio : 0;
    const double margin = std::max(minMargin, blur * glowReach) + silhouetteBlur / 2;
    // The margin is in pixels and the corner in canvas units, hence the division.
    const QPointF corner = area.topLeft() - QPointF(margin, margin) / scale;

    QImage image = ImageEffects::Blank(area.width() * scale + 2 * margin, area.height() * scale + 2 * margin);
    // Points are translated first and scaled afterwards, which puts the corner on pixel 0,0.
    mainObjects.DrawInto(image, QTransform::fromScale(scale, scale).translate(-corner.x(), -corner.y()),
                         ColorTransform::Solid(Rgb(Document::selectionColor)));
    if (silhouetteBlur > 0)
        ImageEffects::Blur(image, silhouetteBlur);
    const bool editing = theDoc.timeSlices->GetTimelineMode() == TimelineMode::Edit;
    ImageEffects::Glow(
        image, Rgb(editing ? timelineEditGlowColor : glowColor, GlowOpacity(kind, HasOpaqueBackdrop())),
        blur);

    if (!objectBitmap) {
        objectBitmap = Create<Bitmap>();
        AddChildAt(*objectBitmap, 0);
    }
    objectBitmap->SetImage(image);
    objectBitmap->SetPosition(corner);
    objectBitmap->SetScale(1 / scale);
    lastRenderResolution = resolution;
}

double CanvasObject::AutoScale(double share) const {
    if (theCanvas.AutoScaleGlobalDisable())
        return 1;
    const ScreenInteraction& screen = *theDoc.screen;
    const double threshold =
        screen.smartPhone || theDoc.desktopVersion ? compactAutoScaleThreshold : autoScaleThreshold;
    const double zoom = theCanvas.Zoom() / screen.guiScale;
    // A share of 1 cancels all zooming out below the threshold: with 0.7 and zoom 0.35 the result
    // is 2, while a share of 0.5 gives about 1.33. At the threshold the formula yields 1, so the
    // size does not jump.
    return zoom < threshold ? 1 / (1 - (threshold - zoom) / threshold * share) : 1;
}
