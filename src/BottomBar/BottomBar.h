#pragma once

#include "BottomBar/ToolbarMode.h"
#include "Platform/Display/Group.h"

class BottomAddButton;
class BottomButton;
class BottomCameraButton;
class BottomDrawButton;
class BottomLayerButton;
class BottomMenuButton;
class BottomPageButton;
class BottomRedoButton;
class BottomSnapshotsButton;
class BottomUndoButton;
class Document;
class Label;
class QuickScroller;
class TimelineEditButton;
class TimelineExpandButton;
class TimelinePauseButton;
class TimelinePlayButton;
class VectorImage;

/// The bar along the bottom edge: buttons and timeline in the editor, a prompt while the program waits
/// for a tap on the diagram, and a status line on the launch screen.
class BottomBar : public Group {
public:
    explicit BottomBar(Document& theDoc);
    /// Builds the bar around the document's timeline and shows the status line.
    void Init();
    void Reset();

    ToolbarMode GetMajorMode() const { return majorMode; }
    /// Every change of face switches the highlighter off.
    void SetMajorMode(ToolbarMode mode);
    /// With `show`, the menu button warns of a scene that has never been saved.
    void ShowSaveStatus(bool show);
    void UpdateTimelineModeButtons();

    /// The status line.
    const QString& PlainText() const;
    void SetPlainText(const QString& text);

    void SetNextStepText(const QString& text);
    /// Shows the prompt. A press anywhere on it calls `callback`, once.
    void NextStepMenu(Callback<> callback, NextStepStyle style = NextStepStyle::Cancel);
    /// Back from the prompt to the face that it replaced.
    void NormalMenu();
    /// Sweeps a light across the bar to draw the eye.
    void Glint();

    // Layout (BottomBarLayout.cpp).

    /// Follows the screen's size.
    void Reposition();
    void AfterTimeSliceChange();
    /// Works out the normal and the expanded layout.
    void CalculateButtons();
    /// Places and fades the buttons and the strip between those two.
    void UpdateButtons();
    /// The strip is, or is becoming, expanded over the button row.
    bool IsTimelineExpanded() const { return timelineExpanded; }
    /// The screen is too narrow to show the timeline beside the button row.
    bool IsTimelineExpandedOnly() const { return timelineExpandedOnly; }
    void SetInteractiveExpandedState(bool expanded);

    Document& theDoc;
    /// The interface scale, made smaller on phones.
    const double localScale;
    const double bottomBarHeight;

    // Made by `Init`.
    Ref<BottomMenuButton> menuButton;
    Ref<BottomAddButton> addButton;
    Ref<BottomPageButton> pageButton;
    Ref<BottomLayerButton> layerButton;
    Ref<BottomSnapshotsButton> snapshotsButton;
    Ref<BottomUndoButton> undoButton;
    Ref<BottomRedoButton> redoButton;
    /// Empty on a device without a camera.
    Ref<BottomCameraButton> cameraButton;
    Ref<BottomDrawButton> drawButton;
    Ref<TimelineExpandButton> expandButton;
    Ref<TimelineEditButton> timelineEditButton;
    Ref<TimelinePauseButton> timelinePauseButton;
    Ref<TimelinePlayButton> timelinePlayButton;
    Ref<QuickScroller> timeScroller;

protected:
    QRectF OpaqueArea() const override;

private:
    /// Where the timeline's buttons begin and how wide its strip is.
    struct TimelineLayout {
        double x = 0;
        double scrollerWidth = 0;
    };

    template <class Button>
    Button& RegisterButton(Group& parent, bool leftSeparator, bool rightSeparator);
    void InitButtonRow();
    void InitTimeline();

    void FormatNextStepLayer();
    void PositionPlainTextLayer();
    void PlaceTimeline(const TimelineLayout& layout);
    void StartExpandAnimation();
    void AnimateExpansion();

    void BackgroundHit(PointerEvent& event);
    void StripDragged();
    void NextStepCloseHit(PointerEvent& event);
    void GlintTick();

    VectorImage& background;
    Group& menuLayer;
    Group& buttonRow;
    /// The three mode buttons and the strip.
    Group& timelineCluster;
    Group& nextStepLayer;
    Label& nextStepLabel;
    VectorImage& nextStepCloseImage;
    VectorImage& glint;
    Label& plainTextLabel;
    Ref<VectorImage> timelineShadow1;
    Ref<VectorImage> timelineShadow2;

    ToolbarMode majorMode = ToolbarMode::PlainText;
    ToolbarMode modeBeforePrompt = ToolbarMode::PlainText;
    Callback<> nextStepCancelCallback;
    qint64 glintStart = 0;

    bool timelineExpanded = false;
    bool timelineExpandedOnly = false;
    /// 0 in the normal layout, 1 in the expanded one.
    double expandProgress = 0;
    qint64 expandAnimationStartTime = 0;
    TimelineLayout normalLayout;
    TimelineLayout expandedLayout;
};
