/*
 * Carries out the steps that concern the whole program at once, by calling the parts the document
 * holds in a fixed order. A new scene is built in layers: ClearDocument empties every part it
 * names, PrepareNewDocument adds the default timeline and file state, and DefaultDocument puts in
 * two characters and requests a fit. That request is a flag, which the next AutoFit uses up. The
 * rest shows notices and answers whether the program is busy.
 */
#include "Core/Document.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Pages.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/StackTrace.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Objects/Character.h"
#include "Pictures/PictureManager.h"
#include "Platform/Clock.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "SidePanels/ShotList.h"
#include "Sync/Sync.h"
#include "Time/TimeSlices.h"

#include <numbers>

namespace {

struct DefaultCharacter {
    const char* uniqueID;
    double x;
    double facing;
    int colorIndex;
    bool female;
};

// They stand 150 units apart, evenly about the origin, and their facings, in radians, differ by
// half a turn.
constexpr std::array defaultCharacters{
    DefaultCharacter{"firstcharacter", -75, 0, 0, false},
    DefaultCharacter{"secondcharacter", 75, -std::numbers::pi, 1, true},
};

void AddCharacter(Document& theDoc, const DefaultCharacter& description) {
    auto& character = Create<Character>(theDoc);
    character.SetUniqueID(description.uniqueID);
    character.SetPosition(description.x, 0);
    character.female = description.female;
    character.SetColor(description.colorIndex);
    theDoc.canvas->GetCorrectLayer(character).AddChild(character);
    character.AddAngle(description.facing);
    character.DrawGraphics();
    character.UpdateVisibility();
}

/// The zoom at which `content` just fits into `room`; a small scene is not blown up to fill it.
double FittingScale(const Canvas& canvas, QSizeF content, QSizeF room) {
    // Half the largest zoom is the ceiling. Content of 400 by 100 in a room of 800 by 600 allows 2
    // and 6, so 2 is taken if the ceiling permits. A side of zero length sets no limit and is
    // never divided by.
    double scale = canvas.maxScale / 2;
    if (content.width() > 0)
        scale = std::min(scale, room.width() / content.width());
    if (content.height() > 0)
        scale = std::min(scale, room.height() / content.height());
    // The smallest zoom wins over the fit, so a very large scene may still overflow the room.
    return std::max(scale, canvas.minScale);
}

} // namespace

void Document::Trace(std::source_location caller) const {
    stackTrace->Push(caller);
}

qint64 Document::Now() const {
    return host.GetClock().Now();
}

// Does nothing unless a fit was requested, and lowers the flag at once, so a second call returns
// early. `done` is handed on only with an animated fit; on the other paths it is dropped uncalled.
void Document::AutoFit(bool animate, Callback<> done, double margin) {
    if (!std::exchange(mustAutoFit, false))
        return;
    Trace();

    // Beside the shot list, unless that leaves next to nothing.
    const QSizeF room(std::max(screen->GetUsableStageRect().width(), app.Width() / 2),
                      app.Height() - bottomBar->bottomBarHeight);
    const QRectF content = canvas->ContentBounds();
    const double scale = FittingScale(*canvas, content.size(), room) * margin;
    const QPointF visualCenter(screen->GetHorizontalVisualCenter(), room.height() / 2);
    // A canvas point p appears at position + p * scale. With a content centre of (100, 50), a
    // scale of 2 and a visual centre of (400, 300), the position is (200, 200), which brings the
    // centre to (400, 300).
    const QPointF position = visualCenter - content.center() * scale;

    if (animate) {
        canvas->AnimateZoom(position, scale, std::move(done));
        return;
    }
    canvas->SetScaleValue(scale);
    canvas->SetCanvasPosition(position);
    // While rendering is held, a re-render that is already asked for runs when the hold ends and would draw
    // all of this again; it renders in full instead.
    if (InMajorScreenUpdate() && screen->IsScreenUpdateDue())
        screen->ScheduleScreenUpdate(false, RenderKind::All);
    else
        canvas->RenderObjects(RenderKind::All);
}

void Document::ClearDocument() {
    Trace();
    // Both work on objects that are about to go.
    screen->StopNextStepMode();
    timeSlices->StopPlayback();

    canvas->DeleteAllContent();
    canvas->ResetAllLayerVisibilities();
    snapshots->ResetSnapshots();
    shotList->ResetShotList();
    timeSlices->ResetTimeSlices();
    undo->ResetUndo();
    pictureManager->ResetPictures();
    CloseAllPanels();
    sceneSettings->DefaultValues();
    // Follows the resets above, so that an edit mark set by one of them does not outlast the
    // clearing.
    SetEdited(false);
    pages->Reset();
}

void Document::PrepareNewDocument() {
    Trace();
    ClearDocument();
    timeSlices->DefaultTimeline();
    preferences->SetDefaultFile();
    preferences->Set(Pref::didSaveExpansion, false);
    sceneSettings->demoScene = false;
    SetEdited(false);
}

void Document::DefaultDocument() {
    Trace();
    PrepareNewDocument();
    for (const DefaultCharacter& description : defaultCharacters)
        AddCharacter(*this, description);
    // Only requests the fit; the view stays as it is until AutoFit is called.
    mustAutoFit = true;
    // ClearDocument reset the history before the characters were added; this second reset makes it
    // begin with them in place.
    undo->ResetUndo();
}

void Document::QuickAlert(const QString& title, const QString& text) {
    Trace();
    screen->MakeWayForNotice();
    DialogAlert::Inform(*this, title, text);
}

void Document::InDevelopment() {
    QuickAlert("In Development", "That feature is in development and can't be used yet. Stay tuned!");
}

// True means that there is no file and the user has been told, so the caller should give up its
// action without a notice of its own.
bool Document::AutoNoFile() {
    Trace();
    if (!preferences->IsNoFile())
        return false;
    QuickAlert("No Scene File", "Please create or open a scene file first...");
    return true;
}

void Document::CloseDialog() {
    if (currentDialog)
        currentDialog->SelfDestruct();
}

bool Document::IsBusy() const {
    return IsDialogBusy() || sync->IsBusy();
}

bool Document::ReadyForNotifications() const {
    return !IsBusy() && majorMode == MajorMode::Launcher && !screen->IsLockedOut();
}

// On iOS, a line that names another platform becomes an empty string; elsewhere each line comes
// back unchanged. The match is case-sensitive, which is why two spellings of one name are listed.
QString Document::CleanPlatformLine(const QString& line) const {
    constexpr std::array otherPlatforms{"Google Play", "Android", "ANDROID", "Amazon Appstore"};
    const bool onIOS = !desktopVersion && mobileOS == MobileOS::IOS;
    const auto isNamed = [&](const char* name) { return line.contains(QLatin1String(name)); };
    return onIOS && std::ranges::any_of(otherPlatforms, isNamed) ? QString() : line;
}
