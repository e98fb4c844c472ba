#pragma once

#include "Core/PreferenceKeys.h"

class DialogBox;

// Rows that show a flag of the preferences and save it as soon as they are pressed.

void AddPreferenceCheck(DialogBox& box, const QString& title, Pref::Flag key);
/// Two radio rows of that group, for false and for true.
void AddPreferenceChoice(DialogBox& box, int group, const QString& offTitle, const QString& onTitle,
                         Pref::Flag key);
