#pragma once

#include <QString>

/// A path below the source tree.
QString SourcePath(const QString& relative);
/// A path below the build folder, where the programs are.
QString BuildPath(const QString& relative);
