/*
 * Turns an object kind into a new object of the matching class, made with nothing but the
 * document; the caller sets it up and puts it on a layer.
 */
#include "Canvas/ObjectFactory.h"

#include "Objects/AxisLine.h"
#include "Objects/Background.h"
#include "Objects/Camera.h"
#include "Objects/Caption.h"
#include "Objects/Character.h"
#include "Objects/GenericLight.h"
#include "Objects/GenericProp.h"
#include "Objects/GenericSet.h"
#include "Objects/ImageProp.h"
#include "Objects/ShotVersion.h"
#include "Objects/SpeedRail.h"
#include "Objects/Storyboard.h"
#include "Objects/Track.h"
#include "Objects/WalkArrow.h"
#include "Objects/Wall.h"

CanvasObject* CreateObject(Document& theDoc, ObjectKind kind) {
    // There is no default label, so a compiler that checks switches over enums can report a kind
    // that was added to ObjectKind but not here.
    switch (kind) {
    case ObjectKind::AxisLine: return &Create<AxisLine>(theDoc);
    case ObjectKind::Background: return &Create<Background>(theDoc);
    case ObjectKind::Camera: return &Create<Camera>(theDoc);
    case ObjectKind::Caption: return &Create<Caption>(theDoc);
    case ObjectKind::Character: return &Create<Character>(theDoc);
    case ObjectKind::GenericLight: return &Create<GenericLight>(theDoc);
    case ObjectKind::GenericProp: return &Create<GenericProp>(theDoc);
    case ObjectKind::GenericSet: return &Create<GenericSet>(theDoc);
    case ObjectKind::ImageProp: return &Create<ImageProp>(theDoc);
    case ObjectKind::ShotVersion: return &Create<ShotVersion>(theDoc);
    case ObjectKind::SpeedRail: return &Create<SpeedRail>(theDoc);
    case ObjectKind::Storyboard: return &Create<Storyboard>(theDoc);
    case ObjectKind::Track: return &Create<Track>(theDoc);
    case ObjectKind::WalkArrow: return &Create<WalkArrow>(theDoc);
    case ObjectKind::Wall: return &Create<Wall>(theDoc);
    case ObjectKind::VirtualLine: break;
    }
    // Reached for VirtualLine and for a number outside the enum, such as one cast from stored
    // data, so a caller with such a kind must test for null.
    return nullptr;
}
