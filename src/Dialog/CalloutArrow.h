#pragma once

#include "Dialog/Anchor.h"
#include "Platform/Display/Shape.h"

class DialogBox;
class Document;

/// The translucent wedge that ties the open dialog to what it is about.
class CalloutArrow : public Shape {
public:
    explicit CalloutArrow(Document& theDoc);

    /// With `stagePoint` the wedge aims there instead of at the anchor, and follows the diagram.
    void Activate(const Anchor& anchor, DialogBox& dialog, std::optional<QPointF> stagePoint = {});
    /// Keeps the anchor and takes another box; shows at the next `Draw`.
    void Reactivate(DialogBox& dialog);
    /// What the wedge aims at for a box, kept while another box stands in front of it.
    struct Aim {
        Anchor object;
        std::optional<QPointF> point;
        QColor color;
    };
    /// Empty when the wedge serves no box or another one.
    std::optional<Aim> AimFor(const DialogBox& dialog) const;
    void Activate(const Aim& aim, DialogBox& dialog);
    /// Redraws from the present positions; nothing while inactive.
    void Draw();
    using Shape::Draw;
    void Deactivate();

    /// The tip, then the two corners on the box; empty while nothing is drawn.
    const QPolygonF& Wedge() const { return wedge; }

    /// Replaces the dark grey when valid, until `Deactivate`.
    QColor alternateColor;

private:
    QPointF Tip() const;
    QPolygonF MakeWedge() const;

    Document& theDoc;
    Anchor theObject;
    Ref<DialogBox> theDialog;
    /// On the stage for an anchor that is a point, else on the canvas.
    std::optional<QPointF> thePoint;
    QPolygonF wedge;
};
