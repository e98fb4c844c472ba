#pragma once

#include "Platform/XmlNode.h"

#include <array>

class Document;

/// The most that a scene file may hold of everything that the work of a load grows with. Each is far
/// above what the program makes or a real scene holds, so a file beyond one is damaged or hostile and is
/// refused as such before any of it is built.
namespace SceneLimits {

/// The element children of an element of that name, wherever it stands.
struct ListLimit {
    const char* element;
    const char* what;
    qsizetype most;
};

/// Control points of a path. Editing a point in stops at 40, but extruding, the wall tool and extending a
/// track add points up to this.
inline constexpr qsizetype pathPoints = 1'000;

inline constexpr ListLimit points{"Points", "control points in a path", pathPoints};
// The shipped scenes hold fewer than 100, and ten times the largest benchmark scene still opens.
inline constexpr ListLimit objects{"Canvas", "objects in a scene", 20'000};
// The shipped scenes hold at most 9 steps, 6 shot cards and 6 pictures.
inline constexpr ListLimit steps{"TimeSlices", "time steps and labels", 5'000};
inline constexpr ListLimit shotCards{"ShotListItems", "shot cards", 5'000};
inline constexpr ListLimit pictures{"Pictures", "pictures", 5'000};

inline constexpr std::array lists{
    points,
    objects,
    // A few facings and the scale handle; no object takes more than five facings.
    ListLimit{"SubObjects", "handles of an object", 100},
    // At most one on and one off in each step.
    ListLimit{"ObjectEvents", "events of an object", 10'000},
    steps,
    shotCards,
    pictures,
};

/// Named snapshots (scene freezes): each a whole scene state beside the one on screen.
inline constexpr qsizetype snapshots = 1'000;
inline constexpr ListLimit namedSnapshots{"Snapshot", "named snapshots", snapshots};

/// UTF-8 bytes of one value: a caption's text, a name, a list of ids. A list of the ids of every object
/// that a scene may hold stays below it.
inline constexpr qsizetype textLength = 1'000'000;
/// Base64 characters of one stored picture. A picture that the program brings in has a side of at most
/// 1500 pixels and takes a few megabytes.
inline constexpr qsizetype pictureData = 64'000'000;
/// Pixels of one picture, and of all pictures of a scene together, as they are held decoded.
inline constexpr qint64 picturePixels = 4096 * 4096;
inline constexpr qint64 scenePixels = 16 * picturePixels;

/// Whether a scene that holds `held` of a list may take `adding` more. When it may not, the user is told
/// so in the limit's words, and the action that asked must change nothing: every action stops at a limit,
/// so that no scene the program saves is refused when it is opened again.
bool Admits(Document& theDoc, const ListLimit& limit, qsizetype held, qsizetype adding = 1);
/// The words of a limit reached, such as "At most 5000 shot cards".
QString Reached(const ListLimit& limit);

/// A line for the log that names the first limit that the file exceeds, or no value if it keeps all of
/// them. Its work grows with the file and with nothing else.
std::optional<QString> FindExcess(XmlNode root);

} // namespace SceneLimits
