#include "Canvas/FormerObjects.h"

#include "Objects/CanvasObject.h"
#include "Platform/Display/Label.h"
#include "Platform/Workers.h"

namespace {

/// How many objects ahead the walk asks for memory, which it would otherwise wait for at every element.
constexpr std::size_t lookAhead = 4;

/// Every element of the object's tree, or nothing if anything outside the tree holds one below the object:
/// freed elsewhere, that one's parent would clear its link to it under the feet of its holder.
bool GatherTree(const Element& object, std::vector<Element*>& tree) {
    tree.assign(1, const_cast<Element*>(&object));
    for (std::size_t next = 0; next < tree.size(); ++next) {
        Element& element = *tree[next];
        // Held by its parent and by the one asking.
        if (next > 0 && Share(element).use_count() > 2)
            return false;
        if (const auto* group = dynamic_cast<const Group*>(&element)) {
            for (int index = 0; index < group->ChildCount(); ++index) {
                tree.push_back(&group->ChildAt(index));
                __builtin_prefetch(tree.back());
            }
        }
    }
    return true;
}

} // namespace

FormerObjects::FormerObjects(Workers& workers, const Owner& owner,
                             std::vector<std::shared_ptr<const CanvasObject>> objects, ObjectIndex index)
    : workers(workers), owner(owner), index(std::move(index)) {
    this->objects.reserve(objects.size());
    for (std::shared_ptr<const CanvasObject>& object : objects)
        this->objects.push_back({std::move(object)});
}

void FormerObjects::EndLifetimes() {
    std::vector<Element*> tree;
    for (std::size_t next = 0; next < objects.size(); ++next) {
        if (next + lookAhead < objects.size())
            __builtin_prefetch(objects[next + lookAhead].object.get());
        Former& former = objects[next];
        if (former.ended || !GatherTree(*former.object, tree))
            continue;
        for (Element* element : tree) {
            element->EndLifetime();
            if (dynamic_cast<const Label*>(element))
                labels.push_back(Share(*element));
        }
        former.ended = true;
    }
}

FormerObjects::~FormerObjects() {
    // Once the event is over, the list holds the objects alone, unless something else has kept one.
    std::erase_if(objects, [](const Former& former) { return former.object.use_count() > 1; });
    // On this thread, before the worker starts: from here no callback, delay or reference reaches any of
    // them, so the worker touches memory that nothing else can see.
    EndLifetimes();
    std::vector<std::shared_ptr<const CanvasObject>> unreachable;
    for (Former& former : objects) {
        if (former.ended)
            unreachable.push_back(std::move(former.object));
    }
    objects.clear();
    // The index holds no more than the objects' addresses and copies of their ids. The labels outlive their
    // parents there, and go with the report, which is dropped here whether it is delivered or not.
    workers.Run(
        [unreachable = std::move(unreachable),
         index = std::make_shared<ObjectIndex>(std::move(index))]() mutable {
            unreachable.clear();
            index.reset();
            return true;
        },
        owner.Bind([labels = std::move(labels)](bool /*freed*/) {}));
}
