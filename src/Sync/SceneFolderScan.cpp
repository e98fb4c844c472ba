/*
 * Collects the valid scene files below a root, taking folders from a list instead of calling
 * itself. ScanFolder adds files to the result and subfolders to that list, and the first folder
 * that can't be read ends the scan with `error` set and the files found so far.
 */
#include "Sync/SceneFolderScan.h"

#include "Core/FileEssentials.h"
#include "Sync/Sync.h"

#include <QFileInfo>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// `folder` is empty or ends in a slash. Unlike QDir, this tells an unreadable folder from an empty one.
std::error_code ScanFolder(const QString& root, const QString& folder, SceneFolderScan& scan,
                           QStringList& toBeScanned) {
    std::error_code error;
    fs::directory_iterator entry((root + '/' + folder).toStdU16String(), error);
    // Opening and advancing both report through `error` instead of throwing, so it is tested
    // before each entry.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const fs::file_status status = entry->symlink_status(error);
        if (error)
            break;
        const QFileInfo info(entry->path());
        // In the folder "Caves/", a file "Hall" has the path "Caves/Hall" and the key
        // "caves/hall".
        const QString path = folder + info.fileName();
        const QString key = path.toLower();
        if (scan.leftOut.contains(key))
            continue;
        // Links are sorted out first, because `info.isFile()` below would follow them.
        if (fs::is_symlink(status))
            scan.leftOut << key;
        else if (fs::is_directory(status))
            toBeScanned << path + '/';
        else if (Sync::ValidatePath(key, /*isFolder=*/false) == Sync::PathValidity::Valid && info.isFile())
            scan.files[key] << LocalFile::Of(path, info);
    }
    return error;
}

} // namespace

SceneFolderScan SceneFolderScan::Of(const QString& root) {
    SceneFolderScan scan{.leftOut = {FileEssentials::trashName.toLower()}};
    // The empty string stands for the root itself.
    for (QStringList toBeScanned{QString()}; !toBeScanned.isEmpty() && !scan.error;) {
        const QString folder = toBeScanned.takeLast();
        if (const std::error_code error = ScanFolder(root, folder, scan, toBeScanned)) {
            scan.error = QString("The folder \"%1\" cannot be read: %2")
                             .arg(folder.isEmpty() ? FileEssentials::sceneFolderName : folder.chopped(1),
                                  QString::fromLocal8Bit(error.message().c_str()));
        }
    }
    return scan;
}
