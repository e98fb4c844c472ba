#pragma once

#include "Platform/Display/Group.h"

class Document;
class Label;
class SidePanel;
class TapArea;
class VectorImage;

/// The corner button that brings a collapsed side panel back. For a while the panel's title stands
/// beside it, so that the user learns where the panel went.
class PanelTrigger : public Group {
public:
    /// Becomes the panel's `panelTrigger`.
    PanelTrigger(Document& theDoc, SidePanel& panel);

    void PositionEverything();
    /// The panel has started to collapse.
    void Collapsing() { AutoTriggerTitle(true); }
    /// With `show`, shows the title: for a minute the first time, then for 15 seconds.
    void AutoTriggerTitle(bool show);
    /// Hides title and arrow, as the panel expands.
    void KillTitle();

private:
    /// Closes the open dialog, modal or not.
    void MouseDown();
    void Action();

    void TriggerTitle(bool first);
    void TriggerTitleTick();
    /// 1 shows title and arrow fully, 0 leaves the dimmed arrow alone.
    void SetProminence(double fraction);

    Document& theDoc;
    Ref<SidePanel> thePanel;
    const double localScale;
    TapArea& expanderGroup;
    VectorImage& expanderImage;
    Label& expanderLabel;
    qint64 titleEndTime = 0;
    bool firstVisible = true;
};
