#pragma once

#include "Platform/Display/Group.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/VectorImage.h"

class Document;
class PanelTrigger;
class SidePanelButton;

enum class PanelAlignment { Left, Right, Top, Bottom };

/// The frame of a panel that slides in over the diagram from one edge of the stage: a title bar with
/// buttons, a white body that the subclass fills, and a hint for when there is nothing to show.
class SidePanel : public Group {
public:
    /// Which end of the title bar: the one towards the canvas, or the one at the stage's edge.
    enum class Side { Inner, Outer };

    /// Lays the panel out, collapsed. An override calls this first, then registers its buttons.
    virtual void Init();
    /// Follows a change of the stage's size and keeps the open fraction.
    void ResizeEvent();

    const QString& Title() const { return titleLabel.Text(); }
    /// Below 2, the panel takes all the room there is.
    virtual double BoxWidth() const { return 1; }
    virtual double BoxHeight() const { return 1; }

    /// Records where the panel is going, 1 for open and 0 for closed. Whoever starts a slide calls it first.
    virtual void DeclareState(int /*state*/) {}
    /// Places the panel as a freshly loaded scene wants it.
    virtual void SetInitialState() {}
    /// Places the panel at once and declares that state; the canvas stays where it is.
    void SetState(int state);
    /// Slides from one end to the other, taking the canvas along by half the way.
    void AnimateExpandCollapse(bool expand);

    bool IsExpandedBoolean() const { return appliedProgress >= 1; }
    /// The width that the panel takes from the stage as soon as it is open at all.
    double IsExpandedWidth() const { return appliedProgress > 0 ? BoxWidth() : 0; }

    void EmptyTextShowHide(bool show) { emptyText.SetVisible(show); }

    Document& theDoc;
    const PanelAlignment alignment;
    /// The size of one layout unit.
    const double localScale;
    const double titleBarHeight;
    const double panelButtonWidth;
    /// The tab that reopens the panel.
    Ref<PanelTrigger> panelTrigger;

protected:
    SidePanel(Document& theDoc, PanelAlignment alignment, const QString& title, const QString& hint = {});

    /// Buttons stack inwards from each end of the title bar.
    void RegisterButton(SidePanelButton& button, Side side);
    /// Puts a subclass's group above the white body and below the ornaments.
    void AddBody(Group& body);
    virtual void PositionAllBodies() {}
    /// Makes a group fill the panel below the title bar.
    void PositionBody(Group& body) const;
    /// Ends a running slide and puts the panel at one end.
    void PlaceAtOnce(int state);

private:
    struct TitleButton {
        Ref<Element> button;
        Ref<Element> separator;
        bool atRightEnd = false;
    };

    void CalculateDimensions();
    void DockSideways(double width, double height);
    void DockAcross(double height, double freeHeight);
    void PositionTitleBar();
    void PositionButtons();
    /// 0 is collapsed, 1 expanded.
    void ApplyPosition(double progress);
    void AnimateExpandEvent();

    Group& content = Add<Group>();
    VectorImage& titleBackground = content.Add<VectorImage>(Artwork::Icon("SidePanelTitleBackground"));
    Label& titleLabel = content.Add<Label>();
    Label& emptyText = content.Add<Label>();
    Group& ornaments = Add<Group>();
    Group& edgeLineImage = ornaments.Add<Group>();
    VectorImage& panelShadowImage = ornaments.Add<VectorImage>(Artwork::Icon("SidePanelShadow"));
    std::vector<TitleButton> buttons;

    QPointF collapsedPos;
    QPointF expandedPos;
    double appliedProgress = 0;
    qint64 expandAnimStartTime = 0;
    bool expandDirection = false;
};
