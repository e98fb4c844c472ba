#pragma once

#include <QByteArray>
#include <QString>

/// Scene files of any size: a grid of small setups in which everybody moves from the first step to the
/// second. They hold 30 % characters, 10 % cameras, 10 % shot versions, 25 % props and lights, 20 % paths
/// and 5 % captions.
namespace GeneratedScene {

inline constexpr int objectsPerSetup = 20;
/// The setups take turns on this many pages.
inline constexpr int pageCount = 2;

/// `objectCount` is a multiple of `objectsPerSetup`. The same count always gives the same file.
QByteArray Make(int objectCount);
/// A character of that setup, with a walk arrow and a caption that follow it.
QString LeadOf(int setup);

} // namespace GeneratedScene
