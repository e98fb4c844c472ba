#pragma once

#include "Objects/GenericObject.h"

/// A door, a window or an opening. Dropped on a wall, it lies along the wall and follows it.
class GenericSet : public GenericObject {
public:
    explicit GenericSet(Document& theDoc);

    Rotator& MakeNewRotator() override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    bool WrapSnappingObjectSpecific(CanvasObject& target) override;
    /// On a wall, a turned piece settles in the nearer of the two directions along it.
    void EndSubObjectMoving() override;

private:
    ObjectFamily Family() const;
};
