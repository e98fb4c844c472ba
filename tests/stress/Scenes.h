#pragma once

#include "support/Driver.h"

/// The content of every scene that is shipped with the program.
const QByteArrayList& ShippedScenes();

/// What a save of the open scene would write.
QByteArray SceneFileText(Driver& driver);

/// Where `ImportScene` puts its file.
QString ImportedScenePath(const Driver& driver);
/// Opens a scene from the folder in which no owner is asked for. No value if the load never ends.
std::optional<LoadResult> ImportScene(Driver& driver, const QByteArray& content);

/// Compares two scene files but for rounding and for what every load makes anew: the scale handles and
/// the distance from a box to its owner.
testing::AssertionResult SameContent(const QByteArray& expected, const QByteArray& actual);
