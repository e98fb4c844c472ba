#pragma once

#include "Platform/Display/Group.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/XmlNode.h"

class Arranger;
class CanvasObject;
class Document;

/// A card in an `Arranger`: a title strip and content that folds away below it, both filled by the
/// subclass. A tap goes to the subclass; holding the title drags the card. Content is laid out only when
/// it is about to be seen.
class ArrangerItem : public Group {
public:
    /// Builds the card's parts; before or after it is inserted into the list.
    void Init();
    /// Follows a change of the list's width.
    void FitToList();

    const QString& UniqueID() const { return uniqueID; }
    int Sequence() const { return sequence; }

    /// These take over the model's present state and mark the part for rendering.
    virtual void BuildTitle() { mustRenderTitle = true; }
    virtual void BuildContent() { mustRenderContent = true; }
    /// Renders the parts that are marked, or both; the content of a collapsed card stays marked.
    void AutoRender(bool force = false);
    void BuildAndRender();
    /// Brings up to date whatever shows this card's data outside the list.
    virtual void AutoUpdateDependents() {}

    bool IsExpanded() const { return expanded; }
    /// Sets where the list's next animation takes the content.
    void SetExpanded(bool expand);
    /// The height once every animation is over.
    double FinalItemHeight() const;
    /// How far the list's animation is still to carry the card, in stage pixels.
    QPointF PendingSlide() const;

    bool IsSelected() const { return selected; }
    /// `reference` is what the selection stands for on the diagram.
    void SetSelected(bool select, CanvasObject* reference = nullptr, bool force = false);

    XmlNode WrapAsXML(XmlNode parent) const;
    /// Before the card is inserted, since the list knows it by its id.
    void UnwrapXML(XmlNode element);

protected:
    ArrangerItem(Arranger& arranger, const char* elementName);

    /// Layout units in pixels.
    double Units(double units) const;

    virtual void InitTitle();
    virtual void RenderTitle() {}
    virtual void RenderContent() {}
    /// Renders the content if it is marked, even on a collapsed card.
    void EnsureContent();
    /// The width of the title that is free of the drag handle.
    double TitleTextRight() const { return rearrangeHandle.X(); }

    /// Taps, with the press point in that part's coordinates.
    virtual void TitleClick(QPointF point);
    virtual void ContentClick(QPointF /*point*/) {}

    void SetSelectionColors(quint32 color);
    /// Places and shows `contentSelectionBar` for what is selected.
    virtual void SetContentSelection(bool /*select*/, CanvasObject* /*reference*/) {}

    virtual void AdditionalWrapXML(XmlNode /*element*/) const {}
    virtual void AdditionalUnwrapXML(XmlNode /*element*/) {}

    Arranger& theArranger;
    Document& theDoc;
    const double titleHeight;
    Group& title = Add<Group>();
    /// The content with its selection bar, which fade as one.
    Group& body = Add<Group>();
    Group& contentSelectionBar = body.Add<Group>();
    Group& content = body.Add<Group>();
    bool mustRenderTitle = true;
    bool mustRenderContent = true;

private:
    friend class Arranger;

    /// Looked up once for all cards: a load makes one card a shot.
    static const Artwork& RearrangeHandleArtwork();
    void ListenOn(Group& part);
    void MouseDown(Group& part, const PointerEvent& event);
    void MouseMove(const PointerEvent& event);
    void MouseUp();
    void MouseDownTick();
    void EndPress();
    void StartDrag();
    double DragTop(QPointF stagePoint) const;
    void MovingMouseMove(QPointF stagePoint);
    void MovingMouseUp(QPointF stagePoint);
    void DragTick();
    void Drop(double top);
    void KillTakeOverMouse();

    const char* const elementName;
    QString uniqueID;
    VectorImage& titleBackground = title.Add<VectorImage>();
    VectorImage& rearrangeHandle = title.Add<VectorImage>(RearrangeHandleArtwork());
    Group& titleSelectionTint = title.Add<Group>();

    bool expanded = true;
    bool selected = false;
    Ref<CanvasObject> selectionReference;

    // The place in the list and the way there; the list drives these.
    int sequence = 0;
    int subSequence = 0;
    double gapBefore = 0;
    double fromY = 0;
    double toY = 0;
    double contentFromAlpha = 1;
    double contentToAlpha = 1;
    bool animatingPosition = false;
    bool animatingAlpha = false;

    /// The part on which a press may still become a tap or a drag.
    Ref<Group> mouseDownTarget;
    QPointF mouseDownPoint;
    qint64 mouseDownTime = 0;
    bool moving = false;
    bool saveExpanded = true;
    QPointF moveOffset;
};
