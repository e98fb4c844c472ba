/*
 * Keeps the canvas's index in step with the sheet's children: the two hooks file and strike
 * objects as they enter and leave, and Restack reports a new order, which the index takes in at
 * its next question.
 */
#include "Canvas/Layer.h"

#include "Canvas/ObjectIndex.h"
#include "Objects/CanvasObject.h"

#include <unordered_set>

Layer::Layer(ObjectIndex& index, QString title) : title(std::move(title)), index(index) {}

std::vector<CanvasObject*> Layer::Objects() const {
    std::vector<CanvasObject*> objects(ChildCount());
    for (int position = 0; position < ChildCount(); ++position)
        objects[position] = &ObjectAt(position);
    return objects;
}

CanvasObject& Layer::ObjectAt(int position) const {
    // ChildAdded lets nothing else in.
    return static_cast<CanvasObject&>(ChildAt(position));
}

void Layer::Restack(const std::vector<CanvasObject*>& order) {
    const std::vector<CanvasObject*> present = Objects();
    if (present == order)
        return;

    // Objects on another layer are skipped, and one given twice is placed once, as placing erases
    // it here. With A, B, C present, an order of C, A gives B, C, A.
    std::unordered_set<const CanvasObject*> unplaced(order.begin(), order.end());
    std::vector<Element*> stack;
    for (CanvasObject* object : present) {
        if (!unplaced.contains(object))
            stack.push_back(object);
    }
    for (CanvasObject* object : order) {
        if (object->Parent() == this && unplaced.erase(object) > 0)
            stack.push_back(object);
    }
    if (std::ranges::equal(stack, present))
        return;
    ReorderChildren(stack);
    index.OrderChanged();
}

void Layer::ChildAdded(Element& child) {
    // The reference cast throws for an element that is no canvas object.
    index.Add(dynamic_cast<CanvasObject&>(child), *this);
}

void Layer::ChildRemoved(Element& child) {
    index.Remove(static_cast<CanvasObject&>(child));
}
