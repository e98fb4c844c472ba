#include "Objects/VirtualLine.h"

#include "Platform/AllCores.h"

#include <algorithm>
#include <optional>

namespace {

/// Enough to spread a few hundred curves evenly over the cores, each part worth handing out.
constexpr std::size_t curvesPerPart = 16;

} // namespace

VirtualLine::VirtualLine(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::VirtualLine) {
    proxyObject = true;
    SetVisible(false);
}

void VirtualLine::CloneFromLine(const LineBasedObject& path) {
    const Outline outline = OutlineOf(path);
    for (const QPointF position : outline.points)
        InsertPoint(position, PointCount());
    SetEndConstraints(PathEnd::Start, path.FromConstraints());
    SetEndConstraints(PathEnd::End, path.ToConstraints());
    hardLine = outline.hardLine;
    DrawGraphics();
}

VirtualLine::Outline VirtualLine::OutlineOf(const LineBasedObject& path) {
    Outline outline{path.PointPositions(), path.hardLine};
    if (outline.points.empty())
        return outline;
    if (!path.FromConstraints().isEmpty())
        outline.points.front() = path.ConstrainPoint(path.FromConstraints());
    if (!path.ToConstraints().isEmpty())
        outline.points.back() = path.ConstrainPoint(path.ToConstraints());
    return outline;
}

std::vector<PathGeometry> VirtualLine::CurvesOf(std::span<const Outline> outlines) {
    std::vector<std::optional<PathGeometry>> made(outlines.size());
    // The other threads read only the outlines, which belong to the caller, and write only their own curve.
    // A copy does not reach beyond its ends.
    AllCores::Run((outlines.size() + curvesPerPart - 1) / curvesPerPart, [&](std::size_t part) {
        const std::size_t end = std::min(outlines.size(), (part + 1) * curvesPerPart);
        for (std::size_t index = part * curvesPerPart; index < end; ++index)
            made[index] = GeometryThrough(outlines[index].points, outlines[index].hardLine, 0);
    });
    std::vector<PathGeometry> curves;
    curves.reserve(made.size());
    for (std::optional<PathGeometry>& curve : made)
        curves.push_back(std::move(*curve));
    return curves;
}
