#pragma once

#include <QPointF>

#include <vector>

class CanvasObject;
class DialogBox;

/// Gives a character or a prop another position, joined to it by a walk arrow. With `toward` the arrow
/// runs from the source to that position, otherwise from there to the source.
namespace WalkTool {

/// Whether `other` is the same actor or prop as `source`, at another position.
using TwinTest = bool (*)(const CanvasObject& source, const CanvasObject& other);

/// The first object under the point that is the source itself or a twin of it; null if there is none.
CanvasObject* FindTarget(CanvasObject& source, QPointF stagePoint, TwinTest isTwin);
/// The direction of travel between two canvas positions.
double TravelHeading(QPointF source, QPointF target, bool toward);
/// Adds the arrow, selects the target and stores an undo state.
void Join(CanvasObject& source, CanvasObject& target, bool toward, int colorIndex);

/// The section "Actions" of a prop's menu: "Move To..." and "Move From...".
void AddMoveActions(CanvasObject& prop, DialogBox& dialog, TwinTest isTwin);

inline constexpr int toggleGroupDepth = 99;
/// The object, the others of its class that walk arrows join to it, and those arrows.
std::vector<CanvasObject*> GroupOf(CanvasObject& object, int maxDepth = 99999);

} // namespace WalkTool
