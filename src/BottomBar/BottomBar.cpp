#include "BottomBar/BottomBar.h"

#include "BottomBar/BottomAddButton.h"
#include "BottomBar/BottomCameraButton.h"
#include "BottomBar/BottomDrawButton.h"
#include "BottomBar/BottomLayerButton.h"
#include "BottomBar/BottomMenuButton.h"
#include "BottomBar/BottomPageButton.h"
#include "BottomBar/BottomRedoButton.h"
#include "BottomBar/BottomSnapshotsButton.h"
#include "BottomBar/BottomUndoButton.h"
#include "BottomBar/TimelineEditButton.h"
#include "BottomBar/TimelineExpandButton.h"
#include "BottomBar/TimelinePauseButton.h"
#include "BottomBar/TimelinePlayButton.h"
#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/QuickScroller.h"
#include "Pictures/CameraModule.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/VectorImage.h"
#include "Time/Slice.h"
#include "Time/TimeSlices.h"

#include <cmath>

namespace {

constexpr double barHeight = 44;
constexpr double phoneScale = 0.6;
constexpr double promptFontSize = 24;
constexpr double statusFontSize = 19;
constexpr double viewfinderBackgroundAlpha = 0.5;

/// Pixels by which the strip may be too long without scrolling.
constexpr double stripTolerance = 14;
constexpr double stripShadeAlpha = 0.16;
constexpr double shadowAlpha = 0.3;

constexpr double glintAlpha = 0.8;
constexpr qint64 glintDelay = 120;
constexpr double glintDuration = 600;

double ScaleFor(const ScreenInteraction& screen) {
    return screen.guiScale * (screen.smartPhone ? phoneScale : 1);
}

Label& AddCenteredLabel(Group& parent, const QString& text, double fontSize) {
    auto& label = parent.Add<Label>(
        text, TextStyle{.size = fontSize, .bold = true, .color = Qt::white, .align = TextAlign::Center});
    label.SetMaxLines(1);
    return label;
}

/// A picture as tall as the bar, in proportion.
VectorImage& AddBarHighImage(Group& parent, const char* iconName, double localScale) {
    const Artwork artwork = Artwork::Icon(iconName);
    return parent.Add<VectorImage>(artwork, artwork.ViewBox().width() * localScale, barHeight * localScale);
}

} // namespace

BottomBar::BottomBar(Document& theDoc)
    : theDoc(theDoc),
      localScale(ScaleFor(*theDoc.screen)),
      bottomBarHeight(barHeight * localScale),
      background(AddBarHighImage(*this, "ToolbarBackground", localScale)),
      menuLayer(Add<Group>()),
      buttonRow(menuLayer.Add<Group>()),
      timelineCluster(menuLayer.Add<Group>()),
      nextStepLayer(Add<Group>()),
      nextStepLabel(AddCenteredLabel(nextStepLayer, "Next step?", std::round(promptFontSize * localScale))),
      nextStepCloseImage(nextStepLayer.Add<VectorImage>(Artwork::Icon("PromptCancel"))),
      glint(AddBarHighImage(*this, "ToolbarGlint", localScale)),
      plainTextLabel(AddCenteredLabel(*this, {}, statusFontSize * localScale)) {}

void BottomBar::Init() {
    theDoc.Trace();
    background.SetStretched(true);
    background.On(PointerEventType::Down, Bind([this](PointerEvent& event) { BackgroundHit(event); }));
    nextStepLayer.On(PointerEventType::Down, Bind([this](PointerEvent& event) { NextStepCloseHit(event); }));
    plainTextLabel.SetPointerEnabled(false);
    glint.SetPointerEnabled(false);
    glint.SetAlpha(glintAlpha);
    glint.SetVisible(false);

    InitButtonRow();
    InitTimeline();
    Reposition();
    SetMajorMode(ToolbarMode::PlainText);
}

template <class Button>
Button& BottomBar::RegisterButton(Group& parent, bool leftSeparator, bool rightSeparator) {
    auto& button = parent.Add<Button>(*this);
    button.Init(leftSeparator, rightSeparator);
    return button;
}

void BottomBar::InitButtonRow() {
    menuButton = RegisterButton<BottomMenuButton>(buttonRow, false, true);
    addButton = RegisterButton<BottomAddButton>(buttonRow, false, true);
    pageButton = RegisterButton<BottomPageButton>(buttonRow, false, true);
    layerButton = RegisterButton<BottomLayerButton>(buttonRow, false, true);
    snapshotsButton = RegisterButton<BottomSnapshotsButton>(buttonRow, false, true);
    undoButton = RegisterButton<BottomUndoButton>(buttonRow, false, true);
    redoButton = RegisterButton<BottomRedoButton>(buttonRow, false, true);
    drawButton = RegisterButton<BottomDrawButton>(buttonRow, false, true);

    const auto addCameraButton = [this] {
        cameraButton = RegisterButton<BottomCameraButton>(buttonRow, false, true);
        buttonRow.AddChildAt(*cameraButton, buttonRow.IndexOf(*drawButton));
    };
    if (theDoc.cameraModule->cameraAvailable)
        addCameraButton();
    theDoc.cameraModule->cameraFound.Connect(Bind([this, addCameraButton] {
        addCameraButton();
        Reposition();
    }));
}

void BottomBar::InitTimeline() {
    expandButton = RegisterButton<TimelineExpandButton>(menuLayer, true, false);
    timelineEditButton = RegisterButton<TimelineEditButton>(timelineCluster, true, true);
    timelinePauseButton = RegisterButton<TimelinePauseButton>(timelineCluster, true, false);
    timelinePlayButton = RegisterButton<TimelinePlayButton>(timelineCluster, true, false);

    timeScroller = timelineCluster.Add<QuickScroller>(theDoc);
    timeScroller->neverScrollVertically = true;
    timeScroller->horizontalUnscrollableTolerance = stripTolerance;
    timeScroller->moveCallback = Bind([this] { StripDragged(); });
    timeScroller->SetBackground(Rgb(0x000000, stripShadeAlpha));
    timeScroller->AddContent(*theDoc.timeSlices);

    for (Ref<VectorImage>* shadow : {&timelineShadow1, &timelineShadow2}) {
        *shadow = AddBarHighImage(timelineCluster, "TimelineEdgeShadow", localScale);
        (*shadow)->SetAlpha(shadowAlpha);
        (*shadow)->SetPointerEnabled(false);
    }
    timelineShadow1->SetScale(-1, 1);
}

void BottomBar::Reset() {
    theDoc.Trace();
    for (BottomButton* button : buttonRow.Children<BottomButton>())
        button->Reset();
}

void BottomBar::SetMajorMode(ToolbarMode mode) {
    theDoc.Trace();
    majorMode = mode;
    drawButton->DisableDrawingMode();
    SetVisible(mode != ToolbarMode::None);
    if (mode == ToolbarMode::None)
        return;

    if (mode == ToolbarMode::Toolbar) {
        CalculateButtons();
        UpdateButtons();
    }
    background.SetAlpha(mode == ToolbarMode::Viewfinder ? viewfinderBackgroundAlpha : 1);
    menuLayer.SetVisible(mode == ToolbarMode::Toolbar);
    nextStepLayer.SetVisible(mode == ToolbarMode::NextStep);
    plainTextLabel.SetVisible(mode == ToolbarMode::PlainText);
    ShowSaveStatus(mode == ToolbarMode::Toolbar);
}

void BottomBar::ShowSaveStatus(bool show) {
    const bool unsaved = show && theDoc.preferences->IsDefaultFile() && !theDoc.sceneSettings->demoScene;
    menuButton->UseAlternateIcon(unsaved);
    if (unsaved)
        menuButton->StartPulse();
}

void BottomBar::UpdateTimelineModeButtons() {
    for (TimelineModeButton* button : timelineCluster.Children<TimelineModeButton>())
        button->UpdateMode();
}

void BottomBar::BackgroundHit(PointerEvent& event) {
    if (theDoc.screen->IsLockedOut() || theDoc.screen->IsModal())
        return;
    // The stage would hand the press to whatever lies hidden under the bar.
    event.Stop();
    theDoc.screen->AutoCancelDialog();
}

void BottomBar::StripDragged() {
    // An entry that scrolls along under the pointer is never left, yet the drag is no tap on it.
    if (!timeScroller->ScrollsHorizontally())
        return;
    for (const Ref<Slice>& slice : theDoc.timeSlices->Slices())
        slice->CancelPress();
}

const QString& BottomBar::PlainText() const {
    return plainTextLabel.Text();
}

void BottomBar::SetPlainText(const QString& text) {
    plainTextLabel.SetText(text);
    PositionPlainTextLayer();
}

void BottomBar::SetNextStepText(const QString& text) {
    nextStepLabel.SetText(text);
    FormatNextStepLayer();
}

void BottomBar::NextStepMenu(Callback<> callback, NextStepStyle style) {
    theDoc.Trace();
    nextStepCloseImage.SetArtwork(Artwork::Icon(style == NextStepStyle::OK ? "PromptOK" : "PromptCancel"));
    // A prompt that replaces another returns to where the first one would have.
    if (majorMode != ToolbarMode::NextStep)
        modeBeforePrompt = majorMode;
    SetMajorMode(ToolbarMode::NextStep);
    nextStepCancelCallback = std::move(callback);
}

void BottomBar::NormalMenu() {
    theDoc.Trace();
    if (majorMode == ToolbarMode::NextStep)
        SetMajorMode(modeBeforePrompt);
}

void BottomBar::NextStepCloseHit(PointerEvent& event) {
    theDoc.Trace();
    event.Stop();
    std::exchange(nextStepCancelCallback, nullptr)();
}

void BottomBar::Glint() {
    glintStart = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &BottomBar::GlintTick);
    GlintTick();
}

void BottomBar::GlintTick() {
    const double glintCount = static_cast<double>(theDoc.Now() - glintStart - glintDelay) / glintDuration;
    glint.SetX(std::lerp(-glint.Width(), Width(), glintCount));
    glint.SetVisible(glintCount < 1);
    if (glintCount >= 1)
        theDoc.screen->UnregisterFrameEvent(*this, &BottomBar::GlintTick);
}
