#pragma once

#include "Platform/Display/Artwork.h"
#include "Platform/Display/Group.h"

class Document;
class SidePanel;

/// A button in a side panel's title bar. It answers only while the panel is fully open.
class SidePanelButton : public Group {
public:
    void Initialize() override;

protected:
    /// The icon's side as a fraction of the button's height.
    static constexpr double defaultIconScale = 0.6;

    explicit SidePanelButton(SidePanel& panel, double iconScale = defaultIconScale);

    virtual Artwork AssignIcon() const { return {}; }
    /// A press was completed.
    virtual void Action() {}

    SidePanel& thePanel;
    Document& theDoc;

private:
    void PositionIcon();
    void MouseDown(PointerEvent& event);
    void MouseMove(PointerEvent& event);
    void MouseUp(PointerEvent& event);
    void SetTouching(bool pressed);

    const double iconScale;
    Group& highlight = Add<Group>();
    bool touching = false;
    QPointF mouseDown;
};
