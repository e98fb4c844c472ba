#pragma once

/// What a stored path is relative to.
enum class Realm {
    Docs,     ///< The scenes folder.
    Factory,  ///< The shipped "Templates" folder.
    External, ///< Nothing: the path is absolute.
    Unknown,  ///< The preferences name none of these.
};
