/*
 * Draws a camera as one icon for each shown facing, with tilt marks in front and numbered badges
 * behind, and stores its style and dolly marks in the scene file. DrawGraphics works out the zoom
 * scale, then passes it with the shown facings to the drawing steps. These refill their groups
 * from index 0 and remove the surplus, so a redraw creates elements only when more are needed.
 */
#include "Objects/Camera.h"

#include "Core/Document.h"
#include "Dialog/DynamicAssets.h"
#include "Dialog/StaticAssets.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Numbers.h"
#include "SubObjects/RotatorCamera.h"
#include "Time/TimeSlices.h"
#include "Toolbox/MyMath.h"
#include "Toolbox/StoredFields.h"

#include <numbers>

using MyMath::Polar;
using std::numbers::pi;

namespace {

constexpr int maxFacings = 5;
constexpr double zoomCompensation = 0.8;
constexpr double baseRadius = 38;

constexpr double iconScale = 0.2;
/// How far the icon reaches behind the camera's position, at any zoom.
constexpr double iconOverhang = 1.8;
constexpr double switchedOffAlpha = 0.1;

constexpr double tiltMarkDistance = 55;
constexpr double tiltMarkScale = 0.15;

constexpr double discDistance = 8;
constexpr double discScale = 0.25;
constexpr double firstBadgeDistance = 22;
/// Digits are higher than wide, so a column of badges needs more room than a row.
constexpr QPointF badgeStep{11, 15};
constexpr double twoDigitSpacing = 1.3;
constexpr double badgeScale = 0.45;

/// The child at `index`, which is added when the group does not have that many yet.
template <class T>
T& Reuse(Group& group, int index) {
    // Callers count up from 0 without gaps, because a missing child is added at the end. The cast
    // is unchecked, so an index must hold the same class on every draw.
    return index < group.ChildCount() ? static_cast<T&>(group.ChildAt(index)) : group.Add<T>();
}

/// Scales and turns an element so that its own point `pivot` lies on `position`.
void Place(Element& element, QPointF position, QPointF pivot, double scale, double angle = 0) {
    element.SetScale(scale);
    element.SetRotation(angle);
    // The element scales and turns about its own origin, so the scaled and turned pivot is
    // subtracted. A pivot of (10, 0) at scale 0.5 and a quarter turn becomes (0, 5), and the
    // element is set 5 units above the position.
    element.SetPosition(position - QTransform().rotateRadians(angle).map(pivot * scale));
}

const Artwork& TiltMark(const StaticAssets& assets, const RotatorCamera& facing) {
    if (facing.tiltUp && facing.tiltDown)
        return assets.tiltUpDown;
    return facing.tiltUp ? assets.tiltUp : assets.tiltDown;
}

} // namespace

Camera::Camera(Document& theDoc) : CanvasObject(theDoc, ObjectKind::Camera) {
    maxAngles = maxFacings;
    autoScaleFactor = zoomCompensation;
    radius = baseRadius;
    allowedSnapTypes = {ObjectKind::Track, ObjectKind::AxisLine};
    snapByOrigin = true;
    doesPages = true;
}

Rotator& Camera::MakeNewRotator() {
    return Create<RotatorCamera>(*this);
}

Camera& Camera::MakeNewCameraAt(QPointF point, double facing) const {
    theDoc.Trace();
    auto& camera = Create<Camera>(theDoc);
    camera.SetPosition(point);
    camera.SetColor(ColorIndex());
    camera.onPages = onPages;
    camera.AddSelfToCorrectLayer();
    // The facing has to be there before DrawGraphics, which makes one icon per facing. Dolly marks
    // and track links are not copied.
    camera.AddAngle(facing);
    camera.UpdateVisibility();
    camera.DrawGraphics();
    return camera;
}

std::vector<RotatorCamera*> Camera::ShownFacings() const {
    std::vector<RotatorCamera*> facings = subObjects.Children<RotatorCamera>();
    std::erase_if(facings, [](const Rotator* facing) { return facing->hideRotationStop; });
    return facings;
}

void Camera::DrawGraphics() {
    const double scale = AutoScale(autoScaleFactor);
    // Set before the sub-objects are drawn, as the arrow and rotator clearances derive from it: a
    // scale of 2 gives 76, so 106 and 71.
    radius = baseRadius * scale;
    DrawSubGraphics();

    const std::vector<RotatorCamera*> facings = ShownFacings();
    DrawIcons(facings, scale);
    DrawTiltMarks(facings, scale);
    DrawStopMarks(facings.empty() ? nullptr : facings.front(), scale);
    mustRender = true;
}

void Camera::DrawSubGraphics() {
    CanvasObject::DrawSubGraphics();
    DrawRotationArrows();
}

void Camera::DrawIcons(const std::vector<RotatorCamera*>& facings, double scale) {
    const Artwork& body = theDoc.staticAssets->cameraPrototype;
    // The overhang is divided by the scale that Place applies later, which keeps it at 1.8 units.
    // At scale 1 that is 9 artwork units times 0.2, at scale 2 it is 4.5 times 0.4.
    const QPointF pivot{body.ViewBox().center().x(),
                        body.ViewBox().bottom() - iconOverhang / (iconScale * scale)};
    const bool timelineActive = theDoc.timeSlices->TimelineIsActive();

    int count = 0;
    for (const RotatorCamera* facing : facings) {
        auto& icon = Reuse<VectorImage>(mainObjects, count++);
        icon.SetArtwork(body);
        icon.SetColorTransform(Document::cameraColors.at(ColorIndex()).Tint());
        icon.SetAlpha(timelineActive && !facing->timeActive ? switchedOffAlpha : 1);
        Place(icon, {}, pivot, iconScale * scale, facing->angle + pi / 2);
    }
    mainObjects.RemoveChildrenFrom(count);
}

void Camera::DrawTiltMarks(const std::vector<RotatorCamera*>& facings, double scale) {
    int count = 0;
    for (const RotatorCamera* facing : facings) {
        // Skipped facings do not advance the count, which keeps the children contiguous for Reuse.
        if (!facing->tiltUp && !facing->tiltDown)
            continue;
        const Artwork& artwork = TiltMark(*theDoc.staticAssets, *facing);
        auto& mark = Reuse<VectorImage>(TiltMarks(), count++);
        mark.SetArtwork(artwork);
        Place(mark, Polar(facing->angle, tiltMarkDistance * scale), artwork.ViewBox().center(),
              tiltMarkScale * scale, facing->angle + pi / 2);
    }
    // The pointer is tested directly because TiltMarks() would create an empty group.
    if (tiltMarks)
        tiltMarks->RemoveChildrenFrom(count);
}

void Camera::DrawStopMarks(const Rotator* facing, double scale) {
    if (!facing || stopMarks.empty() || !IsOnTrack()) {
        if (markBadges)
            markBadges->RemoveAllChildren();
        return;
    }

    const double behind = MyMath::NormalizeAngle(facing->angle + pi);
    const Artwork& discArtwork = theDoc.staticAssets->stopMarkCircle;
    // The disc holds index 0 and the badges start at 1. MarkBadges() also creates the group that
    // the loop below dereferences.
    auto& disc = Reuse<VectorImage>(MarkBadges(), 0);
    disc.SetArtwork(discArtwork);
    Place(disc, Polar(behind, discDistance * scale), discArtwork.ViewBox().center(), discScale * scale);

    // The numbers ascend from left to right, whichever way the row runs.
    std::vector<int> marks(stopMarks.begin(), stopMarks.end());
    // The set is sorted, so the last mark is the highest; this must be read before the order is
    // reversed. From 10 up the step widens to 14.3 by 19.5.
    const QPointF step = badgeStep * (marks.back() >= 10 ? twoDigitSpacing : 1);
    if (behind >= pi / 2 && behind < 3 * pi / 2)
        std::ranges::reverse(marks);

    for (int i = 0; i < std::ssize(marks); ++i) {
        auto& badge = Reuse<Bitmap>(*markBadges, i + 1);
        badge.SetImage(theDoc.dynamicAssets->MakeCameraStopNumber(marks[i]));
        // The offsets follow an ellipse: at scale 1 the second badge is 33 units out in a
        // horizontal row, 37 in a column.
        const QPointF center{(firstBadgeDistance + step.x() * i) * std::cos(behind),
                             (firstBadgeDistance + step.y() * i) * std::sin(behind)};
        Place(badge, center * scale, badge.ContentBounds().center(), badgeScale * scale);
    }
    markBadges->RemoveChildrenFrom(static_cast<int>(marks.size()) + 1);
}

Group& Camera::TiltMarks() {
    if (!tiltMarks) {
        tiltMarks = &Create<Group>();
        Group& ornaments = Ornaments();
        // Inserting at the badges' index keeps the tilt marks beneath them even when the badges
        // were made first.
        ornaments.AddChildAt(*tiltMarks,
                             markBadges ? ornaments.IndexOf(*markBadges) : ornaments.ChildCount());
    }
    return *tiltMarks;
}

Group& Camera::MarkBadges() {
    if (!markBadges)
        markBadges = &Ornaments().Add<Group>();
    return *markBadges;
}

bool Camera::MainObjectHitTest(QPointF stagePoint) {
    return std::ranges::any_of(mainObjects.Children(),
                               [&](const Element* icon) { return icon->StageBounds().contains(stagePoint); });
}

void Camera::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("cameraStyle", cameraStyle);
    if (stopMarks.empty())
        return;

    QStringList marks;
    for (const int mark : stopMarks)
        marks << QString::number(mark);
    element.Add("stopMarks", marks.join(','));
}

void Camera::AdditionalUnwrapXML(const StoredFields& element) {
    element.Read("cameraStyle", cameraStyle);

    stopMarks.clear();
    for (const QString& text : element.Text("stopMarks").value_or(QString()).split(',', Qt::SkipEmptyParts)) {
        // Unreadable text counts as 0 and is dropped, as is a number out of range, before the cast
        // to int. The text "3,3,0,1200" leaves just mark 3.
        const double mark = Numbers::Parse(text).value_or(0);
        if (mark >= 1 && mark <= maxStopMark)
            stopMarks.insert(static_cast<int>(mark));
    }

    // Without a facing the camera could be neither seen nor tapped. Its handles are read after this.
    theDoc.RegisterPostLoad(Bind([this] {
        if (FirstRotator())
            return;
        // This angle cancels the quarter turn that DrawIcons adds, so the icon stands unturned.
        AddAngle(-pi / 2);
        UpdateVisibility();
        DrawGraphics();
    }));
}
