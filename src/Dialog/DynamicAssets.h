#pragma once

#include "Core/Numbering.h"

#include <QImage>

#include <map>
#include <optional>

class Document;

/// Number badges, each drawn once. A badge's natural size is 30 high and 30 wide, plus 6 for each
/// character after the first; it holds more pixels than that, so measure `deviceIndependentSize`.
class DynamicAssets {
public:
    explicit DynamicAssets(Document& theDoc) : theDoc(theDoc) {}

    /// White on black, for a zero-based index under the scene's version scheme.
    QImage MakeVersionIcon(int versionIndex);
    /// Black on translucent white.
    QImage MakeCameraStopNumber(int number);

private:
    Document& theDoc;
    std::optional<VersionNumbering> oldVersionNumbering;
    std::map<int, QImage> versionIconCache;
    std::map<int, QImage> cameraNumberCache;
};
