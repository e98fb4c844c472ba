#include "Core/KeyboardInteraction.h"

#include "BottomBar/BottomBar.h"
#include "BottomBar/TimelinePauseButton.h"
#include "BottomBar/TimelinePlayButton.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "Time/TimeSlices.h"

void KeyboardInteraction::Init() {
    theDoc.app.keyDown.Connect(Bind([this](const KeyEvent& event) { KeyDown(event); }));
}

void KeyboardInteraction::RegisterBackButton(Callback<> action, MajorMode mode) {
    backButtonCallbacks[mode] = std::move(action);
}

void KeyboardInteraction::RegisterMenuButton(Callback<> action, MajorMode mode) {
    menuButtonCallbacks[mode] = std::move(action);
}

void KeyboardInteraction::BackButtonAction() {
    theDoc.Trace();
    if (!theDoc.currentDialog)
        backButtonCallbacks[theDoc.majorMode]();
    else if (!theDoc.screen->IsModal())
        theDoc.currentDialog->AndroidBackButtonAction();
}

void KeyboardInteraction::EscapeAction() {
    // Escape backs out of what is open, but never leaves the editor or the home screen for the other.
    if (theDoc.currentDialog)
        theDoc.currentDialog->EscapeAction();
    else if (theDoc.screen->InNextStepMode())
        theDoc.screen->StopNextStepMode();
    else if (theDoc.majorMode == MajorMode::ViewFinder)
        BackButtonAction();
}

void KeyboardInteraction::MenuButtonAction() {
    theDoc.Trace();
    if (theDoc.currentDialog)
        theDoc.screen->AutoCancelDialog();
    else
        menuButtonCallbacks[theDoc.majorMode]();
}

void KeyboardInteraction::KeyDown(const KeyEvent& event) {
    theDoc.Trace();
    if (event.key == Qt::Key_Back)
        BackButtonAction();
    else if (event.key == Qt::Key_Escape)
        EscapeAction();
    else if (event.key == Qt::Key_Menu)
        MenuButtonAction();
    else if (ShortcutsApply())
        EditorShortcut(event);
}

bool KeyboardInteraction::ShortcutsApply() const {
    // A restore can lose its progress box to a resize; its half-built scene must still not be edited.
    return theDoc.desktopVersion && theDoc.majorMode == MajorMode::Editor && !theDoc.currentDialog &&
           !theDoc.screen->IsLockedOut();
}

void KeyboardInteraction::EditorShortcut(const KeyEvent& event) {
    const bool control = event.modifiers.testFlag(Qt::ControlModifier);
    if (event.key == Qt::Key_Delete || event.key == Qt::Key_Backspace)
        DeleteSelection();
    else if (control && event.key == Qt::Key_D)
        DuplicateSelection();
    else if (control && event.key == Qt::Key_Z && event.modifiers.testFlag(Qt::ShiftModifier))
        Redo();
    else if (control && event.key == Qt::Key_Z)
        Undo();
    else if (event.key == Qt::Key_Space)
        TogglePlayback();
}

void KeyboardInteraction::Undo() {
    // A drag under way becomes the edit that is undone; dropped later, it would land on the restored scene.
    theDoc.screen->EndPress();
    // So does a wall under way, which would otherwise vanish beyond the reach of redo.
    theDoc.canvas->canvasMenus->SaveWallSoFar();
    theDoc.undo->Undo();
}

void KeyboardInteraction::Redo() {
    theDoc.Trace();
    // As for undo: what is under way becomes an edit of its own first, and then there is nothing to redo.
    theDoc.screen->EndPress();
    theDoc.canvas->canvasMenus->SaveWallSoFar();
    theDoc.undo->Redo();
}

void KeyboardInteraction::DeleteSelection() {
    theDoc.Trace();
    const auto selected = theDoc.canvas->GetSelected();
    if (selected.empty())
        return;
    for (CanvasObject* object : selected)
        object->DeleteSelf();
    theDoc.undo->SaveState();
}

void KeyboardInteraction::DuplicateSelection() {
    theDoc.Trace();
    for (CanvasObject* object : theDoc.canvas->GetSelected()) {
        if (!object->CanDuplicate())
            continue;
        if (!theDoc.canvas->AdmitsObjects())
            return;
        object->MenuObjectDuplicate();
    }
}

void KeyboardInteraction::TogglePlayback() {
    theDoc.Trace();
    const TimelineMode mode = theDoc.timeSlices->GetTimelineMode();
    if (mode == TimelineMode::Pause)
        theDoc.bottomBar->timelinePlayButton->Action(/*force=*/true);
    else if (mode == TimelineMode::Play)
        theDoc.bottomBar->timelinePauseButton->Action(/*force=*/true);
}
