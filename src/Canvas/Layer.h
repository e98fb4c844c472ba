#pragma once

#include "Platform/Display/Group.h"

#include <QString>

#include <vector>

class CanvasObject;
class ObjectIndex;

/// One sheet of the diagram: canvas objects, bottom to top. What enters or leaves it is entered in
/// the canvas's index or struck from it.
class Layer : public Group {
public:
    Layer(ObjectIndex& index, QString title);

    /// Bottom to top, as a copy that stays valid while the event lasts.
    std::vector<CanvasObject*> Objects() const;
    CanvasObject& ObjectAt(int position) const;

    /// Stacks these objects in the given order, on top of any others.
    void Restack(const std::vector<CanvasObject*>& order);

    const QString title;
    /// The user's choice; a layer that is switched off is drawn dimmed and never hit.
    bool visibilitySetting = true;
    /// The objects of a locked layer are hit only while they are selected.
    bool locked = false;

protected:
    void ChildAdded(Element& child) override;
    void ChildRemoved(Element& child) override;

private:
    ObjectIndex& index;
};
