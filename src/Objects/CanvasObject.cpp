#include "Objects/CanvasObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Objects/LineBasedObject.h"
#include "Platform/Display/Geometry.h"
#include "SubObjects/Rotator.h"
#include "SubObjects/Scaler.h"
#include "Time/ObjectEvents.h"
#include "Toolbox/GUID.h"
#include "Toolbox/MyMath.h"

namespace {

constexpr double defaultRotatorRadius = 70;
constexpr double leaderLineGap = 8;

/// What makes no sense without the object that it hangs on.
constexpr ObjectKinds deletedWithOwner{
    ObjectKind::Track,   ObjectKind::WalkArrow,  ObjectKind::AxisLine,    ObjectKind::SpeedRail,
    ObjectKind::Caption, ObjectKind::Storyboard, ObjectKind::ShotVersion,
};

} // namespace

CanvasObject::CanvasObject(Document& theDoc, ObjectKind kind)
    : theDoc(theDoc),
      theCanvas(*theDoc.canvas),
      mainObjects(Add<Group>()),
      subObjects(Add<Group>()),
      objectEvents(std::make_unique<ObjectEvents>(theDoc, *this)),
      kind(kind) {
    subObjects.SetVisible(false);
}

CanvasObject::~CanvasObject() = default;

Group& CanvasObject::Ornaments() {
    if (!ornaments) {
        ornaments = &Create<Group>();
        AddChildAt(*ornaments, IndexOf(mainObjects) + 1);
    }
    return *ornaments;
}

const QString& CanvasObject::UniqueID() const {
    if (uniqueID.isEmpty()) {
        uniqueID = theDoc.guid->create();
        // The index files an object under its id only once it has one.
        theCanvas.ObjectLinksChanged(const_cast<CanvasObject&>(*this));
    }
    return uniqueID;
}

void CanvasObject::SetUniqueID(const QString& id) {
    if (id == uniqueID)
        return;
    uniqueID = id;
    theCanvas.ObjectLinksChanged(*this);
}

QString CanvasObject::GetName() const {
    return QStringLiteral("Objects::") + ObjectKindName(kind);
}

void CanvasObject::AddSelfToCorrectLayer() {
    Layer& layer = theCanvas.GetCorrectLayer(*this);
    if (Parent() != &layer)
        layer.AddChild(*this);
}

void CanvasObject::DeleteSelf() {
    theDoc.Trace();
    const auto dependents = theCanvas.FindDependentsByObject(*this, 0, deletedWithOwner);
    const auto cameraGroup = theCanvas.GetObjectGroup(*this, {ObjectKind::Camera, ObjectKind::Track});

    CancelAllDependencies();
    RemoveFromParent();
    for (CanvasObject* dependent : dependents) {
        if (dependent->IsOnCanvas())
            dependent->DeleteSelf();
    }

    // The cameras that remain may have lost their track, and with it their dolly marks.
    for (CanvasObject* member : cameraGroup) {
        if (member->kind == ObjectKind::Camera && member->IsOnCanvas()) {
            member->UpdateVisibility();
            member->mustRender = true;
            member->DrawGraphics();
        }
    }
    theDoc.screen->ScheduleScreenUpdate();
}

void CanvasObject::AbandonCreation() {
    theDoc.Trace();
    // A restore under way may yet bring the object back, or take it away itself.
    theDoc.snapshots->CompleteRestore();
    const bool shown = IsOnCanvas();
    if (shown)
        DeleteSelf();
    // An undo may have taken the object away while it waited; a redo must not bring it back.
    theDoc.undo->ForgetCreation(UniqueID());
    if (!shown)
        return;
    // The scene may have been saved while the user was choosing.
    theDoc.SetEdited();
}

Callback<> CanvasObject::AbandonCreationLater() const {
    return theCanvas.Bind([&canvas = theCanvas, &doc = theDoc, id = UniqueID()] {
        doc.snapshots->CompleteRestore();
        if (CanvasObject* object = canvas.FindObjectByUniqueID(id))
            object->AbandonCreation();
        else
            doc.undo->ForgetCreation(id);
    });
}

void CanvasObject::DrawSubGraphics() {
    // A handle draws only itself, so the walk needs no copy of the list; every render pass takes this walk.
    int turnNumber = 0;
    for (int index = 0; index < subObjects.ChildCount(); ++index) {
        auto& handle = static_cast<SubObject&>(subObjects.ChildAt(index));
        if (Rotator* turn = handle.AsRotator())
            turn->SetText(maxAngles > 1 ? ++turnNumber : 0);
        handle.DrawGraphics();
    }
}

void CanvasObject::SetSelected(bool select) {
    if (select == selected)
        return;
    selected = select;
    DrawGraphics();
    UpdateVisibility();
    mustRender = true;
}

void CanvasObject::UpdateVisibility() {
    // Showing a handle changes no child of the group, so the walk needs no copy of them.
    for (int index = 0; index < subObjects.ChildCount(); ++index)
        subObjects.ChildAt(index).SetVisible(selected);
    // Hidden together, handles cost the walks over the whole diagram nothing.
    subObjects.SetVisible(selected);
}

std::vector<SubObject*> CanvasObject::Handles() const {
    // Only handles are ever added to their group, so that each child needs no checked cast.
    std::vector<SubObject*> handles;
    handles.reserve(subObjects.ChildCount());
    for (int index = 0; index < subObjects.ChildCount(); ++index)
        handles.push_back(static_cast<SubObject*>(&subObjects.ChildAt(index)));
    return handles;
}

QRectF CanvasObject::GetBoundingBox() const {
    QRectF box = mainObjects.StageBounds();
    if (selected) {
        for (const SubObject* handle : Handles())
            box |= handle->GetBoundingBox();
    }
    return box;
}

QRectF CanvasObject::BoundingBoxWithScaler() const {
    const QRectF box = mainObjects.StageBounds();
    if (!selected || !scaler || subObjects.ContentBounds().isNull())
        return box;
    const double margin = scaler->HitMargin();
    return box | Grown(subObjects.StageBounds(), margin);
}

QPointF CanvasObject::GetVisualCenter(bool onStage) const {
    const QPointF center = Transform().map(mainObjects.BoundsIn(*this).center());
    return onStage ? theCanvas.LocalToGlobal(center) : center;
}

double CanvasObject::RotatorRadius() const {
    return defaultRotatorRadius;
}

double CanvasObject::AttachBoxLineClearance() const {
    return ArrowClearance() + leaderLineGap;
}

bool CanvasObject::HitTest(QPointF stagePoint, bool testHandles) {
    const bool bodyHit = MainObjectHitTest(stagePoint);
    if (!testHandles && !selected)
        return bodyHit;
    lastHitSubObject = SubObjectHitTest(stagePoint);
    // Far zoomed out a turn handle's grab circle can cover the whole body: there the body keeps what lies
    // nearer to its centre than to the handle, or the object could only be turned.
    if (bodyHit && dynamic_cast<const Rotator*>(lastHitSubObject.Get()) &&
        MyMath::Distance(stagePoint, LocalToGlobal({})) <
            MyMath::Distance(stagePoint, lastHitSubObject->LocalToGlobal({})))
        lastHitSubObject = nullptr;
    return bodyHit || lastHitSubObject;
}

SubObject* CanvasObject::SubObjectHitTest(QPointF stagePoint) {
    // On top and tested last, so that a turn handle at the same place wins.
    if (scaler && subObjects.IndexOf(*scaler) != subObjects.ChildCount() - 1)
        subObjects.AddChild(*scaler);

    for (SubObject* handle : Handles()) {
        if (handle->HitTest(stagePoint) && ApproveSubObjectHit(*handle))
            return handle;
    }
    return nullptr;
}

void CanvasObject::Tap(QPointF stagePoint) {
    theDoc.Trace();
    if (lastHitSubObject)
        lastHitSubObject->Tap();
    else
        SelfTap(stagePoint);
}

void CanvasObject::StartMoving(QPointF /*stagePoint*/) {
    theDoc.Trace();
    originalPos = Position();
    FindAllDependents();
    SignalDependentsStartMoving();
    theCanvas.PrepareSpecialDependencies(*this);
    theDoc.screen->ScheduleScreenUpdate();
}

void CanvasObject::SignalDependentsStartMoving() {
    for (CanvasObject* dependent : CachedDependents())
        dependent->DependentStartMovingReceiver();
}

void CanvasObject::Move(QPointF stagePoint, QPointF delta) {
    if (lastHitSubObject) {
        lastHitSubObject->Move(stagePoint, delta);
        return;
    }

    if (!snapPath.isEmpty()) {
        LineBasedObject* path = FindSnapPath();
        wasSnapped = true;
        SetSnapPath({});
        if (path)
            path->DrawGraphics();
    }
    SetPosition(Position() + delta);
    theCanvas.CheckSnap(allowedSnapTypes, *this, stagePoint);
    UpdateDependents();
    theCanvas.UpdateAffectedObjects();
}

void CanvasObject::EndMoving() {
    theDoc.Trace();
    for (CanvasObject* dependent : CachedDependents())
        dependent->DependentEndMovingReceiver();
    if (lastHitSubObject)
        EndSubObjectMoving();
    theDoc.screen->ScheduleScreenUpdate();
}
