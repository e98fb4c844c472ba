/*
 * Shows the sync state in a small box at the bottom right, above the bottom bar, with a message
 * beside a spinner or an icon. StartPanel places it and registers a frame event, whose tick turns
 * the spinner and watches for a timed close. Immediate and delayed closing both end in
 * StopPanelImplement, which undoes the registration and then calls back. theDoc.syncPanel admits
 * one started panel at a time.
 */
#include "Sync/SyncPanel.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"

#include <QtMath>

namespace {

// Sizes and positions here are for scale 1; Draw multiplies them by its scale.
constexpr QSizeF boxSize(200, 30);
constexpr double iconSide = 18;
constexpr double iconCenterX = 16;
constexpr double textX = 30;
constexpr double textEndMargin = 4;
constexpr double fontSize = 13;
constexpr quint32 fillColor = 0xF4F6F8;
constexpr quint32 outlineColor = 0x8A94A1;
// A full turn takes 360 * 8 = 2880 milliseconds.
constexpr double millisecondsPerDegree = 8;

} // namespace

SyncPanel::SyncPanel(Document& theDoc)
    : theDoc(theDoc), anyImage(Add<VectorImage>()), message(Add<Label>("Starting...")) {}

void SyncPanel::StartPanel() {
    theDoc.Trace();
    if (theDoc.syncPanel)
        return;
    theDoc.syncPanel = this;
    Stage& stage = theDoc.app;
    stage.AddChildAt(*this, stage.IndexOf(*theDoc.dialogContainer));
    // Must come before the positioning, which needs the size that Draw sets.
    Draw(theDoc.screen->guiScale);
    SetPosition(stage.Width() - Width(), stage.Height() - theDoc.bottomBar->bottomBarHeight - Height());
    panelStartTime = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &SyncPanel::SyncPanelTick);
}

void SyncPanel::Draw(double localScale) {
    const QSize size = (boxSize * localScale).toSize();
    SetSize(size.width(), size.height());
    auto& plate = Create<Shape>();
    // The pen is centred on the rectangle's edge, so half its width would fall outside. At scale 2
    // the pen is 2 wide and an inset of 1 keeps it within the 400 by 60 box.
    const double inset = localScale / 2;
    plate.DrawRect(QRectF({}, Size()).adjusted(inset, inset, -inset, -inset), Rgb(fillColor),
                   QPen(Rgb(outlineColor), localScale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    AddChildAt(plate, 0);

    const double side = iconSide * localScale;
    const QPointF center(iconCenterX * localScale, Height() / 2);
    // Shifts the picture by half its side, so that the group's origin lies in its middle and it
    // turns on the spot.
    const QPointF toCorner(-side / 2, -side / 2);
    spinnerGroup.SetPosition(center);
    spinnerGroup.Add<VectorImage>(SpinnerPicture(), side, side).SetPosition(toCorner);
    anyImage.SetSize(side, side);
    anyImage.SetPosition(center + toCorner);
    anyImage.SetVisible(false);

    message.SetStyle({.size = fontSize * localScale});
    message.SetWidth(Width() - (textX + textEndMargin) * localScale);
    message.SetMaxLines(1);
    // Comes after style, width and line limit, since the label's height depends on them.
    message.SetPosition(textX * localScale, std::round((Height() - message.Height()) / 2));
}

// A null icon means work in progress and brings the spinner back.
void SyncPanel::SetMessage(const QString& text, const Artwork& icon) {
    message.SetText(text);
    anyImage.SetArtwork(icon);
    anyImage.SetVisible(!icon.IsNull());
    spinnerGroup.SetVisible(icon.IsNull());
}

const QString& SyncPanel::Message() const {
    return message.Text();
}

void SyncPanel::SyncPanelTick() {
    const qint64 now = theDoc.Now();
    // The angle follows elapsed time, not the number of frames, so the speed is the same at any
    // frame rate.
    spinnerGroup.SetRotation(
        qDegreesToRadians(static_cast<double>(now - panelStartTime) / millisecondsPerDegree));
    if (autoCloseAt && now > *autoCloseAt)
        StopPanelImplement();
}

// With a delay of 0 the panel closes and `closed` runs before this returns; otherwise a later tick
// does both.
void SyncPanel::StopPanel(qint64 delay, Callback<> closed) {
    closeCallback = std::move(closed);
    if (delay == 0)
        StopPanelImplement();
    else
        autoCloseAt = theDoc.Now() + delay;
}

void SyncPanel::StopPanelImplement() {
    theDoc.Trace();
    if (theDoc.syncPanel == this)
        theDoc.syncPanel = nullptr;
    RemoveFromParent();
    theDoc.screen->UnregisterFrameEvent(*this, &SyncPanel::SyncPanelTick);
    autoCloseAt.reset();
    // Comes last and empties the member first, so the callback finds the panel fully taken down
    // and cannot run twice.
    std::exchange(closeCallback, nullptr)();
}
