#pragma once

#include "Platform/Callback.h"

/// How a scene load ended.
enum class LoadResult {
    Loaded,
    Corrupt, ///< Damaged; what could be read is on screen as the unsaved scene.
    Version, ///< Written by a newer program.
    NoExist, ///< The file or the scenes folder is missing, or the file cannot be read.
    Aborted, ///< The scene belongs to others and was not opened.
};

using LoadCallback = Callback<void(LoadResult)>;
