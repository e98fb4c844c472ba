#pragma once

#include <QString>

#include <vector>

/// A file or folder as the file browser lists it.
struct FolderEntry {
    /// With its extension.
    QString name;
    /// Absolute.
    QString path;
    bool isFolder = false;

    /// A file's name without its extension; a folder's whole name.
    QString BaseName() const;
    /// Without the dot; "" for a folder.
    QString Extension() const;
};

namespace FolderListing {

FolderEntry Entry(const QString& path);

/// Everything in a folder, hidden entries included, in no order.
std::vector<FolderEntry> Read(const QString& folder);

/// Files before folders, then word by word whatever the case. Words that are numbers come first and
/// compare by value, so that "Scene 2" precedes "Scene 10".
void SortDirectory(std::vector<FolderEntry>& entries);

} // namespace FolderListing
