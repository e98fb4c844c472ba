#pragma once

#include "Objects/LineBasedObject.h"
#include "Objects/Stroke.h"
#include "Objects/TrackArrows.h"

#include <optional>

class Camera;

/// A dolly track. Its ends are bound to two cameras and further cameras ride on it; together they are
/// one shot. Arrows beside it show the moves from each dolly mark to the next.
class Track : public LineBasedObject {
public:
    explicit Track(Document& theDoc);

    QString GetName() const override { return "Camera Track"; }
    /// Leaves each camera that carries versions with a shot of its own.
    void DeleteSelf() override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

    /// Pulls a camera onto the nearest place of the track, unless it holds an end.
    void AutoAttachToTrack(Camera& camera);
    /// Lengthens the track at its nearer end, whose camera becomes a rider.
    void ExtendTo(Camera& newEnd);
    /// Ends the track at the rider nearest to an end; no camera moves. Null when there is no rider.
    Camera* ShortenToNextCamera(PathEnd end);

    /// The centre lines of the move arrows as last drawn.
    const QPainterPath& MoveArrows() const { return moveArrows.Path(); }
    /// Lays out on all cores the move arrows that drawing these tracks would lay out one by one, from
    /// their curves as they are. A track whose moves or curve change before it is drawn lays its own out.
    static void PrepareArrows(const std::vector<Track*>& tracks);

protected:
    DrawingStyles PrepareDrawingStyles() const override;
    void PlotLines() override;
    /// The ends follow their cameras and cannot be grabbed.
    bool ApproveSubObjectHit(const SubObject& handle) const override;

private:
    /// What the move arrows were last laid out from.
    struct ArrowSource {
        std::vector<TrackArrows::Move> moves;
        quint64 geometryVersion = 0;
        bool operator==(const ArrowSource&) const = default;
    };
    /// Arrows laid out ahead, with the group that they were found in, which holds as long as the index's
    /// count of changes is what it was then.
    struct PreparedArrows {
        quint64 indexChanges = 0;
        std::vector<Camera*> cameras;
        ArrowSource source;
        /// None where the source was the one already drawn.
        std::optional<QPainterPath> strokes;
    };

    void DrawTrackArrows();
    /// The moves between the marks of the cameras, in the order of the group.
    ArrowSource ArrowSourceOf(const std::vector<Camera*>& cameras) const;
    QPainterPath LayOutArrows(const ArrowSource& source) const;
    double FractionOf(const CanvasObject& camera) const;
    void TakeOnAsRider(CanvasObject& camera);
    void StretchEndSection(PathEnd end);
    void DropPointsBeyond(PathEnd end, double fraction);
    void SplitShot(const std::vector<Camera*>& cameras);

    Stroke moveArrows;
    std::optional<ArrowSource> drawnArrows;
    std::optional<PreparedArrows> preparedArrows;
};
