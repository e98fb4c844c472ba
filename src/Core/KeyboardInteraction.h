#pragma once

#include "Core/MajorMode.h"
#include "Platform/Callback.h"

#include <map>

class Document;
struct KeyEvent;

/// Routes the hardware back and menu keys to one action per major mode, and gives the desktop editor
/// its shortcuts. Escape is the back key within a mode.
class KeyboardInteraction : public Owner {
public:
    explicit KeyboardInteraction(Document& theDoc) : theDoc(theDoc) {}

    /// Starts listening to the keys.
    void Init();

    // Each replaces the mode's earlier action.
    void RegisterBackButton(Callback<> action, MajorMode mode);
    void RegisterMenuButton(Callback<> action, MajorMode mode);

    /// An open dialog takes the key instead, and ignores it when modal.
    void BackButtonAction();
    /// An open dialog is closed instead, modal or not.
    void MenuButtonAction();

private:
    void KeyDown(const KeyEvent& event);
    bool ShortcutsApply() const;
    void EditorShortcut(const KeyEvent& event);
    void EscapeAction();
    void Undo();
    void Redo();
    void DeleteSelection();
    void DuplicateSelection();
    void TogglePlayback();

    Document& theDoc;
    std::map<MajorMode, Callback<>> backButtonCallbacks;
    std::map<MajorMode, Callback<>> menuButtonCallbacks;
};
