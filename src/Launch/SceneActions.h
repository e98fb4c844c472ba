#pragma once

#include "Core/Realm.h"
#include "Platform/Callback.h"

#include <QString>

class Document;

/// The steps by which the launch icons change the current scene without losing work.
namespace SceneActions {

/// Lets another scene take over. When a named scene has changes that cannot be written, the user has to
/// agree to lose them first.
void LeaveScene(Document& theDoc, const Callback<>& proceed);

/// Loads the current file, a template or a demo, and makes its content the unsaved scene, so that the
/// file itself is never written.
void LoadAsUnsavedScene(Document& theDoc);

/// Asks for a name, writes the scene there, makes that file the current one and calls back. If nothing
/// was written it says so instead, and everything stays as it was.
void SaveAs(Document& theDoc, const Callback<>& saved);

} // namespace SceneActions
