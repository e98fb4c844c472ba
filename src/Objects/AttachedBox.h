#pragma once

#include "Objects/CanvasObject.h"
#include "Objects/Stroke.h"

/// The base of the labels and frames that hang on another object, their owner. Close to the owner a box
/// moves with it; farther away it stays put, and a faint leader line runs to it.
class AttachedBox : public CanvasObject {
public:
    /// The gap from which a box no longer follows its owner.
    static constexpr double disconnectDistance = 50;

    /// The owner's id; empty while detached.
    const QString& AttachObjectID() const { return attachObjectID; }
    /// To be followed by `InitAttachBox`.
    void SetAttachObjectID(const QString& id);
    /// Null while detached, and for an id that names nothing.
    CanvasObject* FindAttachObject() const;

    /// Centres the content and records how the box stands to its owner.
    virtual void InitAttachBox();
    /// Measures the gap to the owner and finds the side nearest to it.
    void CalculateRelation();
    /// Makes the measured gap the one that decides between following and the leader line.
    void RecordDistance() { attachDistance = calculatedDistance; }
    /// Records the offset at which the box follows.
    void CalculateDelta();
    /// The three above in turn.
    void RecordRelation();
    /// Lays the box out again as reading it would, keeping what it has recorded, and measures it to its
    /// owner once the scene is in.
    virtual void ReinstateAsRecorded();
    bool ShowsLeaderLine() const { return !leaderLine.Path().isEmpty(); }

    void DrawGraphics() override;
    QRectF GetBoundingBox() const override { return BoundingBoxWithScaler(); }
    double TouchClearance() const override { return 10; }
    bool CanDuplicate() const override { return true; }

    QStringList GetConstraints() const override;
    void CancelConstraint(const QString& id) override;
    void CalculateConstrainedPosition(const SubObject* heldHandle = nullptr) override;
    void StartMoving(QPointF stagePoint) override;
    void Move(QPointF stagePoint, QPointF delta) override;
    void WrapSnapping(QPointF stagePoint) override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

protected:
    AttachedBox(Document& theDoc, ObjectKind kind) : CanvasObject(theDoc, kind) {}

    /// The rectangle to which the gap is measured, in canvas coordinates. It may be turned inside out.
    virtual QRectF CalculateAttachBoxBounds() const;
    /// Lays the content out around the box's position.
    virtual void CenterContent() {}
    /// Lets a subclass shorten the leader line.
    virtual double DistanceTweak(double length) const { return length; }
    /// Rows that come before "Detach".
    virtual void PreDetachMenu(DialogBox& /*dialog*/) {}
    /// Frames a rectangle in own coordinates while `blackFrame` is set, and removes the frame otherwise.
    void AutoBlackFrame(const QRectF& rect, double thickness);

    bool MainObjectHitTest(QPointF /*stagePoint*/) override { return true; }
    void DependentStartMovingReceiver() override { RecordRelation(); }
    void DependentEndMovingReceiver() override { DrawGraphics(); }
    bool DecideDoPagesMenu() const override { return attachObjectID.isEmpty(); }
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

    /// The recorded gap to the owner.
    double attachDistance = 0;
    /// The recorded offset: the owner's position less the box's.
    QPointF attachDelta;
    /// That offset when the present drag began.
    QPointF originalAttachDelta;
    /// Set by each step of a drag until the next redraw.
    bool moving = false;
    /// The box looks for a new owner while it is dragged even though it has one.
    bool canReSnap = false;
    bool blackFrame = true;
    double blackFrameAlpha = 1;

private:
    /// Leaves the decorations unmade while the stroke has nothing to draw.
    void ShowStroke(Stroke& stroke, const QPainterPath& path, const QPen& pen);
    /// In own coordinates; empty when none is shown.
    QPainterPath LeaderLine() const;
    void Detach();
    void MenuDetachHit();
    /// Takes what a scene holds of the relation; what it lacks is recorded once the owner can be found.
    void Reinstate(std::optional<double> recordedGap, std::optional<QPointF> recordedDelta);

    QString attachObjectID;
    double calculatedDistance = 0;
    /// The middle of the side nearest to the owner, in canvas coordinates.
    QPointF attachNearestPoint;

    Stroke leaderLine;
    Stroke frame;
};
