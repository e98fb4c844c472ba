#include "Objects/LineBasedObject.h"

#include "Core/Document.h"
#include "Platform/Display/Shape.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

constexpr double defaultLineWidth = 5;

// An arrowhead, measured from the end of the line.
constexpr double headReach = 12.8;
constexpr double headSetBack = 3.2;
constexpr double headHalfWidth = 8.8;
// On a curve a head takes its direction from this many pieces back, which steadies it.
constexpr size_t startHeadPieces = 5;
constexpr size_t endHeadPieces = 4;

QPolygonF ArrowHead(QPointF from, QPointF tip) {
    const double heading = MyMath::Heading(from, tip);
    const QPointF base = tip - MyMath::Polar(heading, headSetBack);
    const QPointF across = MyMath::Polar(heading + std::numbers::pi / 2, headHalfWidth);
    return {base - across, tip + MyMath::Polar(heading, headReach), base + across};
}

} // namespace

LineBasedObject::DrawingStyles LineBasedObject::PrepareDrawingStyles() const {
    return {.normal = {defaultLineWidth, Rgb(Document::colors.at(ColorIndex()).arrowRgb)},
            .highlight = {defaultLineWidth, Rgb(Document::selectionColor)}};
}

void LineBasedObject::DrawGraphics() {
    HandleClosedLoop();
    CanvasObject::DrawGraphics();
    RebuildGeometry();
    PlotLines();
}

void LineBasedObject::HandleClosedLoop() {
    if (closedLoop && PointCount() >= minPoints)
        EndPoint(PathEnd::End).SetPosition(GetLineStart());
}

LineBasedObject::Look LineBasedObject::CurrentLook() const {
    Look look{.linePoints = LinePoints(),
              .highlightedSections = std::vector<bool>(PointCount()),
              .styles = PrepareDrawingStyles(),
              .startArrowHead = startArrowHead,
              .endArrowHead = endArrowHead,
              .arrowHeadsHighlighted = (IsSelected() || IsSnapTarget()) && !editingSections};
    for (int i = 0; i < PointCount(); ++i)
        look.highlightedSections[i] = IsSnapTarget() || (IsSelected() && PointAt(i).moveSection);
    return look;
}

void LineBasedObject::PlotLines() {
    Look look = CurrentLook();
    if (look == drawn)
        return;
    drawn = std::move(look);

    line.Clear();
    if (PointCount() < minPoints)
        return;
    PlotPieces();
    if (drawn.styles.hasArrowHeads)
        PlotArrowHeads();
}

void LineBasedObject::PlotPieces() {
    const std::vector<QPointF>& points = drawn.linePoints;
    const int pieceCount = static_cast<int>(points.size()) - 1;
    const auto isHighlighted = [this](int piece) -> bool {
        return drawn.highlightedSections[geometry.StyleSection(piece)];
    };

    // One stroke for each run of pieces in the same style.
    QPolygonF run{points.front()};
    for (int piece = 0; piece < pieceCount; ++piece) {
        run << points[piece + 1];
        if (piece + 1 < pieceCount && isHighlighted(piece + 1) == isHighlighted(piece))
            continue;
        const LineStyle& style = isHighlighted(piece) ? drawn.styles.highlight : drawn.styles.normal;
        line.DrawPolyline(run, QPen(style.color, style.width, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin));
        run = {points[piece + 1]};
    }
}

void LineBasedObject::PlotArrowHeads() {
    const std::vector<QPointF>& points = drawn.linePoints;
    const bool curved = std::ssize(points) > PointCount();
    const QColor color = (drawn.arrowHeadsHighlighted ? drawn.styles.highlight : drawn.styles.normal).color;

    if (startArrowHead)
        line.DrawPolygon(ArrowHead(points[curved ? startHeadPieces : 1], points.front()), color);
    if (endArrowHead)
        line.DrawPolygon(ArrowHead(points[points.size() - 1 - (curved ? endHeadPieces : 1)], points.back()), color);
}
