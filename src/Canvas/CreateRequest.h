#pragma once

#include "Objects/ObjectKind.h"

#include <QPointF>
#include <QString>

#include <optional>

/// What happens to an object right after it was made.
enum class PostAction { None, EnterText, Browse, Snapshot };

/// Describes an object to build, or the new colour, gender or catalogue type of an existing one.
struct CreateRequest {
    ObjectKind type = ObjectKind::Character;
    /// The word in the prompt "Add ... Where?".
    QString typeName = {};

    int colorIndex = 0;
    bool female = false;

    /// The catalogue key of a prop, set piece or light.
    QString key = {};
    double objScaleX = 1;
    double objScaleY = 1;
    double preferredRotation = 0;

    PostAction postAction = PostAction::None;

    /// The long-pressed stage point; without one, a tap places the object.
    std::optional<QPointF> location = {};
    /// Where the object is made, in stage coordinates...
    QPointF createPoint = {};
    /// ...unless this point in canvas coordinates is given.
    std::optional<QPointF> createLocal = {};
};
