#pragma once

#include "Objects/CanvasObject.h"
#include "Objects/PathGeometry.h"

#include <QColor>
#include <QPainterPath>

#include <optional>
#include <span>

class ControlPoint;

enum class PathEnd { Start, End };

/// The base of every path on the diagram: a curve through control points whose ends can be bound to
/// objects and on which other objects can ride.
///
/// A path stays at the canvas origin, so its own coordinates are the canvas's. Positions and headings
/// are those of the last redraw.
class LineBasedObject : public CanvasObject {
public:
    // Shape and measures (LineBasedObject.cpp)

    /// At least two, once the path is built.
    int PointCount() const { return subObjects.ChildCount(); }
    ControlPoint& PointAt(int index) const;
    std::vector<QPointF> PointPositions() const;
    ControlPoint& EndPoint(PathEnd end) const;
    QPointF GetLineStart() const;
    QPointF GetLineEnd() const;

    const PathGeometry& Geometry() const { return geometry; }
    /// Works out on all cores the curves, and the fills in the plain style, that drawing these lines would
    /// work out one by one. A line whose points change before it is drawn works its curve out anew then.
    static void RebuildGeometries(const std::vector<LineBasedObject*>& lines);
    const std::vector<QPointF>& LinePoints() const { return geometry.LinePoints(); }
    QPointF CalculatePercentPoint(double fraction) const { return geometry.CalculatePercentPoint(fraction); }
    QPointF CalculateSegmentPercentPoint(int section, double fraction) const {
        return geometry.CalculateSegmentPercentPoint(section, fraction);
    }
    double ConvertSectionToPathPercent(int section, double fraction) const {
        return geometry.ConvertSectionToPathPercent(section, fraction);
    }
    double CalculateTrajectory(double fraction) const { return geometry.CalculateTrajectory(fraction); }
    double CalculateSectionTrajectory(int section, double fraction) const {
        return geometry.CalculateSectionTrajectory(section, fraction);
    }
    /// The heading from the first control point to the second.
    double AngleBetweenEndPoints() const;
    double DistanceToPathPoint(QPointF from, double fraction) const;
    double AngleToPathPoint(QPointF from, double fraction) const;
    /// The point at a distance and bearing from a place on the path.
    QPointF CalculateAngledPosition(double fraction, double angle, double distance) const;
    double DistanceToEndPoint(QPointF from, PathEnd end) const;
    double AngleToEndPoint(QPointF from, PathEnd end) const;
    /// The start, unless the end is strictly nearer.
    PathEnd FindClosestEndPoint(QPointF from) const;

    /// Whether a canvas point touches the path; if so, the place becomes the last hit. With `force`,
    /// any distance will do.
    bool FindNearestLinePoint(QPointF point, bool force = false);
    const PathGeometry::Place& LastHit() const { return lastHit; }
    double TouchClearance() const override { return 20; }
    QRectF GetBoundingBox() const override;

    /// Diagnostic aids: each lists one table of the path in the log.
    void DumpControlPoints() const;
    void DumpSectionIndexes() const;
    void DumpLinePoints() const;
    void DumpVectors() const;

    // Ends and scene file (LineBasedObjectEnds.cpp)

    /// The ids of the objects that hold the start, and the end.
    const QStringList& FromConstraints() const { return fromConstraints; }
    const QStringList& ToConstraints() const { return toConstraints; }
    /// Empty for a free end.
    QString GetFirstFromConstraint() const { return fromConstraints.value(0); }
    QString GetFirstToConstraint() const { return toConstraints.value(0); }
    const QStringList& EndConstraints(PathEnd end) const;
    /// The end moves at the next `CalculateConstrainedPosition`.
    void SetEndConstraints(PathEnd end, const QStringList& ids);
    void BindEnd(PathEnd end, const CanvasObject& object) { SetEndConstraints(end, {object.UniqueID()}); }
    /// Gives a new path its two control points, binds them, and draws it on its layer.
    void Connect(const CanvasObject& from, const CanvasObject& to);

    QStringList GetConstraints() const override;
    void CancelConstraint(const QString& id) override;
    bool IsDependent(const CanvasObject& object) const override;
    void CalculateConstrainedPosition(const SubObject* heldHandle = nullptr) override;
    void WrapSnapping(QPointF stagePoint) override;

    // Editing (LineBasedObjectEditing.cpp). Riders keep their place along the path.

    /// Inserts before the control point at `index`; -1 appends. `redraw` also moves the dependents.
    void AddControlPoint(QPointF point, int index = -1, bool redraw = false);
    /// The caller sees to it that two remain.
    void RemoveControlPoint(int index);

    void SetSelected(bool select = true) override;
    void DeleteSelf() override;
    void Tap(QPointF stagePoint) override;
    bool HoldTap(QPointF stagePoint) override;
    void StartMoving(QPointF stagePoint) override;
    void Move(QPointF stagePoint, QPointF delta) override;

    // Drawing (LineBasedObjectDrawing.cpp)

    void DrawGraphics() override;

    /// Straight pieces with corners instead of a curve.
    bool hardLine = false;
    /// The last control point follows the first.
    bool closedLoop = false;
    bool startArrowHead = false;
    bool endArrowHead = false;

protected:
    struct LineStyle {
        double width = 0;
        QColor color;
        bool operator==(const LineStyle&) const = default;
    };

    struct DrawingStyles {
        LineStyle normal;
        /// For the selected sections, and for the target of a snap.
        LineStyle highlight;
        bool hasArrowHeads = false;
        bool operator==(const DrawingStyles&) const = default;
    };

    LineBasedObject(Document& theDoc, ObjectKind kind);

    virtual DrawingStyles PrepareDrawingStyles() const;
    virtual void PlotLines();
    /// Samples and measures the curve through the control points as they are now.
    void RebuildGeometry();
    /// Grows whenever the curve is worked out anew, so that what is made from it may be kept until then.
    quint64 GeometryVersion() const { return geometryVersion; }
    /// The curve that `RebuildGeometry` makes of these points. It reads nothing else, so that any thread may
    /// work it out.
    static PathGeometry GeometryThrough(std::span<const QPointF> points, bool hardLine, double overshoot);

    /// Changes the list of control points and nothing else.
    void InsertPoint(QPointF position, int index);
    void ErasePoint(int index);
    /// The objects that stand on the path.
    std::vector<CanvasObject*> Riders() const;
    /// Gives a rider the section and fraction nearest to where it stands.
    void SeatAtNearestPlace(CanvasObject& rider) const;
    /// After a change of shape, and before the riders are moved: where the curve would leave one behind,
    /// it gets a control point under it; then each is seated where it stands.
    void HoldRidersInPlace();
    /// After a change of shape: places the bound ends, redraws, and moves the dependents.
    void Refresh();

    bool MainObjectHitTest(QPointF stagePoint) override;
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    /// The index of the control point under the pointer at the last hit test.
    std::optional<int> HitPointIndex() const;
    /// The end that control point is, if it is one.
    std::optional<PathEnd> HitEnd() const;

    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

    // Menu rows (LineBasedObjectMenus.cpp). They act on the place of the last hit.

    /// A path's menu points at a place on it rather than at the object's centre.
    DialogBox& BeginPathMenu(const QString& title, QPointF stagePoint);
    void ShowPathMenu(DialogBox& dialog, QPointF stagePoint);
    /// Offers to add a control point at `point`, or to remove the one that was hit.
    void AddControlPointMenu(DialogBox& dialog, QPointF point);
    void AddMoveSegmentsMenu(DialogBox& dialog);
    void AddExtrudeMenu(DialogBox& dialog);
    void AddDeleteSegmentMenu(DialogBox& dialog);
    void AddSoftCurveMenu(DialogBox& dialog);
    void AddClosedLoopMenu(DialogBox& dialog);
    void AddGridMenu(DialogBox& dialog);
    /// `Refresh`, then an undo state.
    void FinishEdit();

    /// The user cannot add control points beyond this many.
    int maxPoints = 40;
    /// How far the line reaches beyond both ends.
    double overshoot = 0;

private:
    static constexpr int minPoints = 2;

    /// Everything that decides what the line looks like.
    struct Look {
        /// Stands for the curve's points, which are drawn from `geometry` as it is.
        quint64 geometryVersion = 0;
        std::vector<bool> highlightedSections;
        DrawingStyles styles;
        bool startArrowHead = false;
        bool endArrowHead = false;
        bool arrowHeadsHighlighted = false;
        bool operator==(const Look&) const = default;
    };

    bool FindNearControlPoint(QPointF point, double tolerance);
    void UnwrapPoints(XmlNode list);
    void AddMissingPoints();

    void SplitSection(int section, QPointF point);
    bool CanRemovePoint() const { return PointCount() > minPoints; }
    /// Removes the control point that was hit, or adds one to the section that was hit, where allowed.
    void AddRemoveControlPoint(QPointF point);
    void MoveLineSegments(QPointF stagePoint);
    void MoveControlPoint(QPointF stagePoint, QPointF delta);
    QPointF OnGridIfSet(QPointF point) const;
    void GridSnapLine();

    void MenuSelectLineSegments(int section);
    void StopSelectingSegments();
    void StopSelectingSegmentsCallback();
    void SetAllMoveSections(bool move);
    void CalculateAllMovePoints();
    void ToggleMoveSection(int section);

    void MenuAddRemoveControlPoint(QPointF point);
    void MenuExtrude(int section);
    void MenuDeleteLineSegment(int section);
    void MenuSoftCurve(bool soft);
    void MenuClosedLoop(bool close);
    void MenuGrid(bool snap);

    /// The filled edge of a run of pieces, or no value where the run is stroked instead. Reads nothing
    /// else, so that any thread may work it out.
    static std::optional<QPainterPath> RunFill(std::span<const QPointF> points, double width);

    void HandleClosedLoop();
    /// Whether `geometry` is the curve through these points with the settings as they are now.
    bool HasGeometryThrough(const std::vector<QPointF>& points) const;
    void AdoptGeometry(std::vector<QPointF> points, PathGeometry made);
    Look CurrentLook() const;
    void PlotPieces();
    void PlotArrowHeads();

    /// The fill of the whole line in its plain style, worked out with the curve for the next plot.
    struct PreparedFill {
        quint64 geometryVersion = 0;
        double width = 0;
        std::optional<QPainterPath> fill;
    };

    PathGeometry geometry;
    std::optional<PreparedFill> preparedFill;
    /// What `geometry` was last worked out from.
    std::vector<QPointF> geometryPoints;
    bool geometryHardLine = false;
    double geometryOvershoot = 0;
    quint64 geometryVersion = 0;
    PathGeometry::Place lastHit;
    /// False when the last hit was on nothing, or only near a control point.
    bool lastHitOnSection = false;

    QStringList fromConstraints;
    QStringList toConstraints;

    /// Taps select the sections that a drag of the line will move.
    bool editingSections = false;
    /// The control points and the pointer, in canvas coordinates, when the drag began.
    std::vector<QPointF> originalPoints;
    QPointF originalMouse;

    Shape& line;
    Look drawn;
};
