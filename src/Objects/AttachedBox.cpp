/*
 * Holds a box in relation to an owner, found by its id, through two recorded values: a gap and an
 * offset. Below the limit the box follows its owner at that offset; above it the box stays and a
 * leader line may be drawn. Measuring and recording are separate steps, so a constraint update can
 * measure afresh without changing which of the two applies. Drags, drops and the first layout
 * record anew, while reading a scene puts the stored values back after the layout.
 */
#include "Objects/AttachedBox.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Geometry.h"
#include "SubObjects/SubObject.h"
#include "Toolbox/MyMath.h"
#include "Toolbox/StoredFields.h"

namespace {

/// The gap is measured to the box grown by this much.
constexpr double boxMargin = 6;
/// The leader line stops this far short of the box.
constexpr double leaderGap = 14;
// A shorter line is not drawn, which also covers the negative length that results when the box is
// very near.
constexpr double shortestLeader = 1;
constexpr double leaderAlpha = 0.3;
constexpr double attachedToastWidth = 150;

} // namespace

void AttachedBox::SetAttachObjectID(const QString& id) {
    if (id == attachObjectID)
        return;
    attachObjectID = id;
    ConstraintsChanged();
}

CanvasObject* AttachedBox::FindAttachObject() const {
    return attachObjectID.isEmpty() ? nullptr : theCanvas.FindObjectByUniqueID(attachObjectID);
}

QStringList AttachedBox::GetConstraints() const {
    return attachObjectID.isEmpty() ? QStringList() : QStringList(attachObjectID);
}

void AttachedBox::CancelConstraint(const QString& id) {
    CanvasObject::CancelConstraint(id);
    if (id == attachObjectID)
        Detach();
}

void AttachedBox::Detach() {
    theDoc.Trace();
    // The recorded gap and offset stay as they are, but without an owner the box neither follows
    // nor shows a line.
    SetAttachObjectID({});
    DrawGraphics();
}

void AttachedBox::MenuDetachHit() {
    Detach();
    // Saved here and not in `Detach`, because `CancelConstraint` calls that too.
    theDoc.undo->SaveState();
}

void AttachedBox::InitAttachBox() {
    // The content is laid out first, because the gap is measured to its bounds.
    CenterContent();
    RecordRelation();
}

QRectF AttachedBox::CalculateAttachBoxBounds() const {
    QRectF bounds = mainObjects.ContentBounds();
    bounds.moveCenter(Position());
    return bounds;
}

void AttachedBox::CalculateRelation() {
    const CanvasObject* owner = FindAttachObject();
    if (!owner)
        return;

    const QRectF box = Grown(CalculateAttachBoxBounds(), boxMargin);
    const QPointF center = box.center();
    const auto distanceToOwner = [owner](QPointF point) {
        return MyMath::Distance(point, owner->Position());
    };
    const std::array<QPointF, 4> sides{{
        {box.left(), center.y()},
        {box.right(), center.y()},
        {center.x(), box.top()},
        {center.x(), box.bottom()},
    }};

    // Only the middles of the four sides are compared, not the nearest point of the outline. On a
    // tie the earlier entry wins, so left comes before right, and top before bottom.
    attachNearestPoint = *std::ranges::min_element(sides, {}, distanceToOwner);
    // With the nearest middle at (56, 0), the owner at (200, 0) and a clearance of 20, the gap is
    // 144 - 20 = 124. It turns negative when that point lies within the clearance.
    calculatedDistance = distanceToOwner(attachNearestPoint) - owner->AttachBoxLineClearance();
}

void AttachedBox::CalculateDelta() {
    // An owner at (200, 0) and a box at (150, 10) give (50, -10); following subtracts this from
    // the owner's new position.
    if (const CanvasObject* owner = FindAttachObject())
        attachDelta = owner->Position() - Position();
}

void AttachedBox::RecordRelation() {
    CalculateRelation();
    RecordDistance();
    CalculateDelta();
}

void AttachedBox::CalculateConstrainedPosition(const SubObject* /*heldHandle*/) {
    if (attachObjectID.isEmpty())
        return;

    // The recorded gap decides, so a box keeps to its choice for the whole of a movement.
    if (const CanvasObject* owner = FindAttachObject(); owner && attachDistance < disconnectDistance)
        SetPosition(owner->Position() - attachDelta);
    CalculateRelation();
    DrawGraphics();
}

void AttachedBox::DrawGraphics() {
    ShowStroke(leaderLine, LeaderLine(), QPen(Rgb(0x000000, leaderAlpha), 1, Qt::SolidLine, Qt::FlatCap));
    CanvasObject::DrawGraphics();
    moving = false;
}

QPainterPath AttachedBox::LeaderLine() const {
    const CanvasObject* owner = attachDistance > disconnectDistance ? FindAttachObject() : nullptr;
    if (!owner)
        return {};

    const double heading = MyMath::Heading(owner->Position(), attachNearestPoint);
    const QPointF start = owner->Position() + MyMath::Polar(heading, owner->AttachBoxLineClearance());
    // Measured from the edge of the owner's clearance: a gap of 124 leaves 124 - 14 = 110 before
    // any tweak.
    const double length = DistanceTweak(MyMath::Distance(start, attachNearestPoint) - leaderGap);
    if (length < shortestLeader)
        return {};

    QPainterPath line(start - Position());
    line.lineTo(line.currentPosition() + MyMath::Polar(heading, length));
    return line;
}

void AttachedBox::AutoBlackFrame(const QRectF& rect, double thickness) {
    QPainterPath outline;
    if (blackFrame)
        outline.addRect(rect);
    ShowStroke(frame, outline,
               QPen(Rgb(0x000000, blackFrameAlpha), thickness, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void AttachedBox::ShowStroke(Stroke& stroke, const QPainterPath& path, const QPen& pen) {
    // An empty stroke has no element and keeps none, whatever its pen.
    if (!path.isEmpty() || !stroke.Path().isEmpty())
        stroke.Show(Ornaments(), path, pen);
}

void AttachedBox::StartMoving(QPointF stagePoint) {
    theDoc.Trace();
    originalAttachDelta = attachDelta;
    CanvasObject::StartMoving(stagePoint);
}

void AttachedBox::Move(QPointF stagePoint, QPointF delta) {
    moving = true;
    if (lastHitSubObject) {
        // A held handle takes the whole step: the box itself does not move, look for an owner or
        // record anything.
        lastHitSubObject->Move(stagePoint, delta);
        return;
    }

    SetPosition(Position() + delta);
    const bool attached = !attachObjectID.isEmpty();
    if (!attached || canReSnap) {
        theCanvas.CheckSnap(allowedSnapTypes, *this, LocalToGlobal({}));
        // That search hit-tests this box too, and may find a handle at its centre.
        lastHitSubObject = nullptr;
    }
    if (attached || canReSnap) {
        // Recording at each step lets a drag carry an attached box across the limit: when the gap
        // grows from 40 to 60, the leader line appears.
        RecordRelation();
        DrawGraphics();
    }
}

void AttachedBox::WrapSnapping(QPointF /*stagePoint*/) {
    theDoc.Trace();
    CanvasObject* target = theCanvas.CurrentSnapHighlight();
    if (lastHitSubObject || !target || WrapSnappingObjectSpecific(*target))
        return;

    SetAttachObjectID(target->UniqueID());
    theDoc.alertFlash->FlashText("Attached", ToastStyle::Grey, attachedToastWidth, theDoc.screen->LastSeen());
    // The drop only named the owner; the box belongs where it stood.
    SetPosition(originalPos);
    // Recorded after the box is back in place, so that gap and offset describe where it stays.
    RecordRelation();
    DrawGraphics();
}

void AttachedBox::ContextMenu(QPointF stagePoint, DialogBox* dialog) {
    theDoc.Trace();
    CanvasObject::ContextMenu(stagePoint, dialog);
    DialogBox& menu = BeginEditMenu("Edit " + selfDescription, dialog);

    menu.AddSection(selfDescription);
    PreDetachMenu(menu);
    if (!attachObjectID.isEmpty())
        menu.AddRow("Detach", Bind([this] { MenuDetachHit(); }));
    AddParametersMenuItems(menu);
    AddObjectActionsMenu(menu);
    AddSettingsMenuItems(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}

void AttachedBox::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("attachObjectID", attachObjectID);
    element.Add("attachDistance", attachDistance);
    element.Add("attachDeltaX", attachDelta.x());
    element.Add("attachDeltaY", attachDelta.y());
}

void AttachedBox::AdditionalUnwrapXML(const StoredFields& element) {
    SetAttachObjectID(element.Text("attachObjectID").value_or(QString()));
    const std::optional<double> storedDeltaX = element.Coordinate("attachDeltaX");
    const std::optional<double> storedDeltaY = element.Coordinate("attachDeltaY");
    std::optional<QPointF> storedDelta;
    // The offset counts only as a pair; if either coordinate is missing, both are measured anew.
    if (storedDeltaX && storedDeltaY)
        storedDelta = QPointF(*storedDeltaX, *storedDeltaY);
    Reinstate(element.Coordinate("attachDistance"), storedDelta);
}

void AttachedBox::ReinstateAsRecorded() {
    // Passed as copies, so the layout in `Reinstate`, which records over both members, cannot
    // change the values to be put back.
    Reinstate(attachDistance, attachDelta);
}

void AttachedBox::Reinstate(std::optional<double> recordedGap, std::optional<QPointF> recordedDelta) {
    InitAttachBox();
    // What was recorded stays, so that a box reopened or undone follows or stands as it did when it was
    // written, though its text or its owner may have changed since the recording.
    const auto putBack = [this, recordedGap, recordedDelta] {
        // A value that was not recorded leaves its member alone, so one measured after the load
        // survives the second call.
        attachDistance = recordedGap.value_or(attachDistance);
        attachDelta = recordedDelta.value_or(attachDelta);
    };
    putBack();

    // The owner may come later in the file, and a picture that arrives measures its frame anew. Only what
    // the scene lacks is recorded afresh.
    theDoc.RegisterPostLoad(Bind([this, putBack, measureGap = !recordedGap, measureDelta = !recordedDelta] {
        // Needed even when both values were stored, because the leader line ends near the nearest
        // side, which is not stored.
        CalculateRelation();
        if (measureGap)
            RecordDistance();
        if (measureDelta)
            CalculateDelta();
        putBack();
        DrawGraphics();
    }));
}
