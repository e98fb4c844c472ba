/*
 * Places, turns and scales a busy icon afresh on each frame event, so it follows changes of stage
 * size and scale.
 */
#include "Core/Spinner.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"

namespace {

constexpr double millisecondsPerRadian = 175;
constexpr double iconScale = 0.3;
constexpr double phoneScale = 0.7;

} // namespace

Spinner::Spinner(Document& theDoc) : theDoc(theDoc), startTime(theDoc.Now()) {
    auto& icon = Add<VectorImage>(Artwork::Icon("Busy"));
    // Puts the middle of the artwork on the group's origin, so that it turns in place.
    icon.SetPosition(-icon.ContentBounds().center());
    SetPointerEnabled(false);
    SpinnerTick();
    theDoc.screen->RegisterFrameEvent(*this, &Spinner::SpinnerTick);
}

void Spinner::SpinnerTick() {
    const ScreenInteraction& screen = *theDoc.screen;
    SetPosition(theDoc.app.Width() / 2, (theDoc.app.Height() - theDoc.bottomBar->bottomBarHeight) / 2);
    // Taken from elapsed time, so slow frames don't slow the turning; a full turn takes 2π * 175,
    // about 1100 ms.
    SetRotation(static_cast<double>(theDoc.Now() - startTime) / millisecondsPerRadian);
    SetScale(iconScale * screen.guiScale * (screen.smartPhone ? phoneScale : 1));
}
