#pragma once

#include <QString>

namespace SyncConstants {

/// The folder of the user's Dropbox that holds everything the program keeps there.
inline const QString dropboxTopLevelFolder = QStringLiteral("/Plotvane");

} // namespace SyncConstants
