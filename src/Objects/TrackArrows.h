#pragma once

#include <QPainterPath>

#include <vector>

class PathGeometry;

/// Lays out the arrows beside a dolly track that show the moves between its marks.
class TrackArrows {
public:
    /// One move of the dolly; places are fractions of the track.
    struct Move {
        double from = 0;
        double to = 0;
        double cameraFacing = 0; ///< Of the camera that sets off; the arrow keeps out of its view.
        bool andBack = false;

        bool operator==(const Move&) const = default;
    };

    /// `track` must outlive this object.
    TrackArrows(const PathGeometry& track, bool hardLine);

    /// Adds the arrow of a move, further out where it would cover an earlier one.
    void Add(const Move& move);
    /// The centre lines of all arrows, to be stroked.
    const QPainterPath& Strokes() const { return strokes; }

private:
    struct Arrow {
        double start = 0; ///< Distance along the track; never beyond `end`.
        double end = 0;
        bool onRight = false; ///< Seen along the track.
        bool headAtStart = false;
        bool headAtEnd = false;
        double distance = 0; ///< From the track.
    };

    bool LiesOnRight(const Move& move) const;
    /// Remembers the arrow and gives the distance at which it covers no earlier one.
    double RegisterTrackArrowRange(Arrow arrow);
    void PlotTrackArrow(const Arrow& arrow);
    void PlotTrackArrowHead(QPointF tip, double trailing);

    const PathGeometry& track;
    bool hardLine;
    std::vector<Arrow> arrows;
    QPainterPath strokes;
};
