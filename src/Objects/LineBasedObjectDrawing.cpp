#include "Objects/LineBasedObject.h"

#include "Core/Document.h"
#include "Platform/Display/Shape.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

#include <numbers>
#include <span>

namespace {

constexpr double defaultLineWidth = 5;
constexpr double tightestBendCosine = 0.7;

// An arrowhead, measured from the end of the line.
constexpr double headReach = 12.8;
constexpr double headSetBack = 3.2;
constexpr double headHalfWidth = 8.8;
// On a curve a head takes its direction from this many pieces back, which steadies it.
constexpr size_t startHeadPieces = 5;
constexpr size_t endHeadPieces = 4;

QPolygonF LineArrowHead(QPointF from, QPointF tip) {
    const double heading = MyMath::Heading(from, tip);
    const QPointF base = tip - MyMath::Polar(heading, headSetBack);
    const QPointF across = MyMath::Polar(heading + std::numbers::pi / 2, headHalfWidth);
    return {base - across, tip + MyMath::Polar(heading, headReach), base + across};
}

/// The edge of a gently curved line with square ends, which fills three times as fast as the line
/// strokes. No value for a single piece, or where a bend is so tight that the edge would cross itself.
std::optional<QPolygonF> Outline(std::span<const QPointF> points, double width) {
    const std::size_t count = points.size();
    if (count < 3)
        return std::nullopt;

    QPolygonF outline(static_cast<qsizetype>(2 * count));
    // Written through its buffer, which each indexed write would check for sharing.
    QPointF* const edge = outline.data();
    // A piece leaves one point and enters the next, so its length is measured once for both.
    // An end has one piece, which serves for both sides.
    QPointF out = points[1] - points[0];
    double outLength = MyMath::Distance({}, out);
    QPointF in = out;
    double inLength = outLength;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            in = out;
            inLength = outLength;
            if (i + 1 < count) {
                out = points[i + 1] - points[i];
                outLength = MyMath::Distance({}, out);
            }
        }
        const double cosine = QPointF::dotProduct(in, out) / (inLength * outLength);
        if (!(cosine > tightestBendCosine))
            return std::nullopt;
        const double mitreSetBack = width / 2 * std::sqrt(std::abs(1 - cosine) / (1 + cosine));
        if (2 * mitreSetBack > std::min(inLength, outLength))
            return std::nullopt;

        const QPointF along = (in / inLength + out / outLength) * (width / 2 / (1 + cosine));
        const QPointF across{-along.y(), along.x()};
        const QPointF center = points[i] + along * (i == 0 ? -1 : i + 1 == count ? 1 : 0);
        edge[i] = center + across;
        edge[2 * count - 1 - i] = center - across;
    }
    return outline;
}

/// The points are read in place; only a line that is stroked instead of filled takes a copy of them.
void DrawRun(Shape& shape, std::span<const QPointF> points, const std::optional<QPainterPath>& fill,
             double width, const QColor& color) {
    if (!fill) {
        shape.DrawPolyline(QPolygonF(points.begin(), points.end()),
                           QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin));
        return;
    }
    shape.Draw(*fill, color);
}

} // namespace

std::optional<QPainterPath> LineBasedObject::RunFill(std::span<const QPointF> points, double width) {
    const std::optional<QPolygonF> outline = Outline(points, width);
    if (!outline)
        return std::nullopt;
    QPainterPath path;
    // Room for the closing point too, so that the path's list of elements grows once.
    path.reserve(static_cast<int>(outline->size()) + 1);
    path.addPolygon(*outline);
    // So that a line that crosses itself has no hole there.
    path.setFillRule(Qt::WindingFill);
    return path;
}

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
    Look look{.geometryVersion = geometryVersion,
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
    // Made for this plot only.
    std::optional<PreparedFill> prepared = std::exchange(preparedFill, std::nullopt);
    const std::vector<QPointF>& points = LinePoints();
    const int pieceCount = static_cast<int>(points.size()) - 1;
    const auto isHighlighted = [this](int piece) -> bool {
        return drawn.highlightedSections[geometry.StyleSection(piece)];
    };

    // One stroke for each run of pieces in the same style, drawn whole once its end is known. Each piece's
    // style is looked up once, as the next one, and carried on.
    int runStart = 0;
    bool runHighlighted = pieceCount > 0 && isHighlighted(0);
    for (int piece = 0; piece < pieceCount; ++piece) {
        const bool isLast = piece + 1 == pieceCount;
        const bool nextHighlighted = !isLast && isHighlighted(piece + 1);
        if (!isLast && nextHighlighted == runHighlighted)
            continue;
        const LineStyle& style = runHighlighted ? drawn.styles.highlight : drawn.styles.normal;
        const auto run = std::span(points).subspan(runStart, piece + 2 - runStart);
        const bool wasPrepared = prepared && runStart == 0 && isLast &&
                                 prepared->geometryVersion == geometryVersion &&
                                 prepared->width == style.width;
        DrawRun(line, run, wasPrepared ? std::move(prepared->fill) : RunFill(run, style.width), style.width,
                style.color);
        runStart = piece + 1;
        runHighlighted = nextHighlighted;
    }
}

void LineBasedObject::PlotArrowHeads() {
    const std::vector<QPointF>& points = LinePoints();
    const bool curved = std::ssize(points) > PointCount();
    const QColor color = (drawn.arrowHeadsHighlighted ? drawn.styles.highlight : drawn.styles.normal).color;

    if (startArrowHead)
        line.DrawPolygon(LineArrowHead(points[curved ? startHeadPieces : 1], points.front()), color);
    if (endArrowHead)
        line.DrawPolygon(
            LineArrowHead(points[points.size() - 1 - (curved ? endHeadPieces : 1)], points.back()), color);
}
