#pragma once

#include <QPointF>

#include <span>
#include <vector>

/// The curve through a list of control points, sampled into short straight pieces and measured.
///
/// Section i runs from control point i to control point i + 1. A query that lies off the path is
/// answered with the nearest place on it, so that nothing riding on a path can be thrown off.
class PathGeometry {
public:
    struct Section {
        int sectionIndex = 0;    ///< The line point at which the section begins.
        double sectionStart = 0; ///< Its distance along the path.
        double sectionLength = 0;
    };

    /// A place on the path.
    struct Place {
        QPointF point;
        int section = 0;
        double sectionFraction = 0;
        double pathFraction = 0;
    };

    struct Nearest {
        Place place;
        double distance = 0;
        /// The searched point lies beyond an end or outside a corner, with no piece abreast of it.
        bool offCorner = false;
    };

    /// A path of next to no length at the origin.
    PathGeometry();
    /// A smooth curve through the control points, or straight pieces between them when `hardLine`.
    /// A smooth curve whose last point lies exactly on its first closes without a corner.
    PathGeometry(std::span<const QPointF> controlPoints, bool hardLine);

    /// Moves both end points outwards. The measures stay, so fractions spread over the longer line.
    void CalculateOvershoot(double overshoot);

    /// The samples of the curve; never fewer than two.
    const std::vector<QPointF>& LinePoints() const { return linePoints; }
    /// For each line point, its distance along the path.
    const std::vector<double>& LineVectors() const { return lineVectors; }
    double LineLength() const { return lineVectors.back(); }
    /// Never empty.
    const std::vector<Section>& Sections() const { return sections; }
    int SectionCount() const { return static_cast<int>(sections.size()); }
    /// 0 for a section that does not exist.
    double SectionLength(int section) const;
    /// The section whose style the piece starting at a line point is drawn in. The last piece of a
    /// curved section takes the style of the next, which shows where a selection reaches to.
    int StyleSection(int linePoint) const;

    QPointF PointAtDistance(double distance) const;
    QPointF CalculatePercentPoint(double fraction) const;
    QPointF CalculateSegmentPercentPoint(int section, double fraction) const;
    /// The fraction of the whole path; 0 for a section that does not exist.
    double ConvertSectionToPathPercent(int section, double fraction) const;
    double CalculateTrajectory(double fraction) const;
    double CalculateSectionTrajectory(int section, double fraction) const;
    /// The heading out of the path at its start.
    double GetLineEntryAngle() const;
    /// The heading out of the path at its end.
    double GetLineExitAngle() const;
    /// Rise over run of the first and of the last piece; infinite for a vertical one.
    double GetLineEntrySlope() const;
    double GetLineExitSlope() const;

    /// The place nearest to a point; of two equally near, the earlier.
    Nearest FindNearest(QPointF point) const;

private:
    void CalculateBezierCurve(std::span<const QPointF> controlPoints);
    void CalculateVectors();
    void BeginSection();
    void AddLinePoint(QPointF point);
    void SafetyCheckLinePoints();

    int SectionOfPiece(int piece) const;
    bool IsCorner(int linePoint) const;

    std::vector<QPointF> linePoints;
    std::vector<double> lineVectors;
    std::vector<Section> sections;
    bool curved = false;
};
