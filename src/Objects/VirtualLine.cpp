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

void VirtualLine::CopyShape(const LineBasedObject& path) {
    for (const QPointF position : path.PointPositions())
        InsertPoint(position, PointCount());
    SetEndConstraints(PathEnd::Start, path.FromConstraints());
    SetEndConstraints(PathEnd::End, path.ToConstraints());
    hardLine = path.hardLine;

    CalculateConstrainedPosition();
}

void VirtualLine::DrawCurves(std::span<VirtualLine* const> copies) {
    struct Curve {
        std::vector<QPointF> points;
        bool hardLine = false;
        double overshoot = 0;
        std::optional<PathGeometry> made;
    };
    std::vector<Curve> curves;
    curves.reserve(copies.size());
    for (const VirtualLine* copy : copies)
        curves.push_back({copy->PointPositions(), copy->hardLine, copy->overshoot, {}});

    // The other threads read only these lists, which belong to this call, and write only their own curve.
    AllCores::Run((curves.size() + curvesPerPart - 1) / curvesPerPart, [&curves](std::size_t part) {
        const std::size_t end = std::min(curves.size(), (part + 1) * curvesPerPart);
        for (std::size_t index = part * curvesPerPart; index < end; ++index) {
            Curve& curve = curves[index];
            curve.made = GeometryThrough(curve.points, curve.hardLine, curve.overshoot);
        }
    });
    for (std::size_t index = 0; index < copies.size(); ++index)
        copies[index]->SetGeometry(std::move(*curves[index].made));
}
