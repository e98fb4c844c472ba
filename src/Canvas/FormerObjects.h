#pragma once

#include "Canvas/ObjectIndex.h"

#include <memory>
#include <vector>

class Element;
class Owner;
class Workers;

/// The objects of a scene that was emptied, and the index that listed them. Like every removed element they
/// live to the end of the event; then a worker frees them, which for a large scene takes long, mostly waiting
/// for memory that left the caches long ago. Its report, bound to `owner`, comes back on the program's
/// thread.
class FormerObjects {
public:
    FormerObjects(Workers& workers, const Owner& owner,
                  std::vector<std::shared_ptr<const CanvasObject>> objects, ObjectIndex index);
    FormerObjects(const FormerObjects&) = delete;
    FormerObjects& operator=(const FormerObjects&) = delete;
    /// Frees here whatever something else still holds.
    ~FormerObjects();

    /// Silences their callbacks and expires their references now rather than at the end of the event, for a
    /// caller that knows that nothing will reach them before then.
    void EndLifetimes();

private:
    struct Former {
        std::shared_ptr<const CanvasObject> object;
        bool ended = false;
    };

    Workers& workers;
    const Owner& owner;
    std::vector<Former> objects;
    ObjectIndex index;
    /// Their labels, whose text is laid out in fonts of the program's thread, and so is let go of there.
    std::vector<std::shared_ptr<const Element>> labels;
};
