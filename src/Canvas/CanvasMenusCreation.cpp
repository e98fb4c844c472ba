/*
 * Turns a CreateRequest into an object on the canvas. MenuAddNewAction goes straight on if the
 * request has a location, and otherwise waits for a tap; both ways end in AddNewObjectNextStep,
 * which builds, selects and stores an undo state. CreateOrConfigure is the part shared with
 * changing an existing object, for which it skips the building. Room is checked before the user is
 * asked for a place and again just before the object is built.
 */
#include "Canvas/CanvasMenus.h"

#include "Canvas/Canvas.h"
#include "Canvas/ObjectFactory.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/Pages.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Objects/Caption.h"
#include "Objects/Character.h"
#include "Objects/GenericObject.h"
#include "Objects/SpeedRail.h"
#include "Pictures/PictureManager.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"

#include <numbers>

namespace {

// Negative because y grows downwards on the screen.
constexpr double facingUp = -std::numbers::pi / 2;
/// From the middle of a new speed rail to its last point.
constexpr QPointF speedRailReach{30, 30};

// These three sets together are the kinds that BuildObject accepts, and they decide the first
// angle. A new kind must be entered in one of them, or its requests build nothing. Walls are
// absent because the wall tool creates them itself.
constexpr ObjectKinds facingKinds{ObjectKind::Character, ObjectKind::Camera};
constexpr ObjectKinds turnableKinds{ObjectKind::ImageProp, ObjectKind::GenericProp, ObjectKind::GenericSet,
                                    ObjectKind::GenericLight};
constexpr ObjectKinds unturnedKinds{ObjectKind::Storyboard, ObjectKind::Caption, ObjectKind::SpeedRail};

// The rail lies diagonally around the point: a middle of (100, 100) gives ends at (70, 70) and
// (130, 130).
void LayRail(SpeedRail& rail, QPointF middle) {
    rail.AddControlPoint(middle - speedRailReach);
    rail.AddControlPoint(middle + speedRailReach);
    rail.DrawGraphics();
    rail.UpdateVisibility();
}

void ConfigureFromCatalogue(GenericObject& object, const CreateRequest& request) {
    object.SetObjectKey(request.key);
    object.objectScaleX = request.objScaleX;
    object.objectScaleY = request.objScaleY;
    object.originalScale = request.objScaleX;
}

// Goes by the object's own kind, not the request's, because the casts below depend on what the
// object really is.
void Configure(CanvasObject& object, const CreateRequest& request) {
    switch (object.Kind()) {
    case ObjectKind::Character: static_cast<Character&>(object).female = request.female; [[fallthrough]];
    case ObjectKind::Camera:
    // BuildObject makes no walk arrows, so one gets here only as an existing object being
    // recoloured.
    case ObjectKind::WalkArrow: object.SetColor(request.colorIndex); break;

    // A caption needs both steps: the edit flag, then the box set-up that it shares with the
    // storyboard.
    case ObjectKind::Caption: static_cast<Caption&>(object).initialEdit = true; [[fallthrough]];
    case ObjectKind::Storyboard: static_cast<AttachedBox&>(object).InitAttachBox(); break;

    case ObjectKind::GenericSet:
    case ObjectKind::GenericProp:
    case ObjectKind::GenericLight:
        ConfigureFromCatalogue(static_cast<GenericObject&>(object), request);
        break;

    default: break;
    }
}

} // namespace

CanvasObject* CanvasMenus::CreateOrConfigure(CanvasObject* existing, const CreateRequest& request) {
    theDoc.Trace();
    CanvasObject* object = existing ? existing : BuildObject(request);
    if (!object) {
        theDoc.logging->LogError("No object created -- type not defined");
        return nullptr;
    }
    Configure(*object, request);
    // An existing object is not joined a second time. Configuring comes before this, and
    // PostCreateAction follows in both cases.
    if (!existing)
        object->JoinTimeline();
    object->PostCreateAction(request);
    return object;
}

CanvasObject* CanvasMenus::BuildObject(const CreateRequest& request) {
    const ObjectKind type = request.type;
    // Tested before anything is created, so a refused kind leaves nothing behind on a layer.
    if (!facingKinds.Contains(type) && !turnableKinds.Contains(type) && !unturnedKinds.Contains(type))
        return nullptr;

    CanvasObject* object = CreateObject(theDoc, type);
    object->AddSelfToCorrectLayer();
    // A local point in the request wins; otherwise the stage point is converted.
    const QPointF point = request.createLocal.value_or(theCanvas.GlobalToLocal(request.createPoint));
    // A rail is placed by its control points, the other kinds by their position.
    if (type == ObjectKind::SpeedRail)
        LayRail(static_cast<SpeedRail&>(*object), point);
    else
        object->SetPosition(point);

    if (facingKinds.Contains(type))
        object->AddAngle(facingUp);
    else if (turnableKinds.Contains(type))
        object->AddAngle(request.preferredRotation);

    // A camera made while page 3 is current gets "3". On page 0 the field keeps its initial value.
    if (const int page = theDoc.pages->CurrentPage(); type == ObjectKind::Camera && page != 0)
        object->onPages = QString::number(page);
    return object;
}

// Browse and Snapshot must pass both limits. Other actions, such as a caption's EnterText, need
// only room for the object.
bool CanvasMenus::Admits(const CreateRequest& request) {
    const bool picture =
        request.postAction == PostAction::Browse || request.postAction == PostAction::Snapshot;
    return theCanvas.AdmitsObjects() && (!picture || theDoc.pictureManager->AdmitsPicture());
}

void CanvasMenus::MenuAddNewAction(const CreateRequest& request) {
    theDoc.Trace();
    if (!Admits(request))
        return;
    if (request.location) {
        AddNewObjectNextStep(*request.location, request);
        return;
    }
    // Gives "Add Prop Where?" or, with an empty name, "Add Object Where?".
    const QString what = request.typeName.isEmpty() ? "Object" : request.typeName;
    // The request is captured by value, since the tap comes after this method has returned.
    theDoc.screen->StartNextStepMode("Add " + what + " Where?", Bind([this, request](QPointF tap) {
                                         AddNewObjectNextStep(tap, request);
                                     }));
}

void CanvasMenus::AddNewObjectNextStep(QPointF stagePoint, CreateRequest request) {
    theDoc.Trace();
    // The viewfinder comes here directly, and a pending add may have been overtaken.
    if (!Admits(request))
        return;
    // Written into this method's own copy, in stage coordinates; BuildObject converts it.
    request.createPoint = stagePoint;
    theCanvas.SelectObject(CreateOrConfigure(nullptr, request));
    // Comes last, so that the state contains the finished object.
    theDoc.undo->SaveState();
}

void CanvasMenus::MenuDirectorsViewfinder(std::optional<QPointF> stagePoint) {
    theDoc.Trace();
    if (!stagePoint) {
        // Scattered, so that one capture after another does not pile the frames up.
        const auto nearMiddle = [this](double side) {
            // Spreads over the middle quarter of the side: for 800 and a random number between 0
            // and 1, the result lies between 300 and 500.
            return side / 2 + (theDoc.host.Random() - 0.5) * side / 4;
        };
        stagePoint = QPointF{nearMiddle(theDoc.app.Width()), nearMiddle(theDoc.app.Height())};
    }
    // The point is known by now, so this skips MenuAddNewAction and its prompt.
    AddNewObjectNextStep(
        *stagePoint,
        {.type = ObjectKind::Storyboard, .typeName = "Storyboard", .postAction = PostAction::Snapshot});
}
