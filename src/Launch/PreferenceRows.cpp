/*
 * Ties rows of a dialog to flags of the preferences: the stored value sets how a row first looks,
 * and a press stores the new value and saves.
 */
#include "Launch/PreferenceRows.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Dialog/DialogBox.h"

namespace {

void Store(Document& theDoc, Pref::Flag key, bool value) {
    theDoc.preferences->Set(key, value);
    theDoc.preferences->SavePreferences();
}

} // namespace

void AddPreferenceCheck(DialogBox& box, const QString& title, Pref::Flag key) {
    // The handler refers to the box and reaches the document through it, so the box has to outlive
    // its rows' handlers.
    box.AddCheck(title, box.theDoc.preferences->Get(key),
                 box.Bind([&box, key](bool on) { Store(box.theDoc, key, on); }));
}

void AddPreferenceChoice(DialogBox& box, int group, const QString& offTitle, const QString& onTitle,
                         Pref::Flag key) {
    const bool stored = box.theDoc.preferences->Get(key);
    // False comes first, so `offTitle` is the upper row. Exactly one of the two equals `stored`
    // and starts out selected.
    for (const bool value : {false, true}) {
        box.AddRadio(value ? onTitle : offTitle, group, value == stored,
                     box.Bind([&box, key, value] { Store(box.theDoc, key, value); }));
    }
}
