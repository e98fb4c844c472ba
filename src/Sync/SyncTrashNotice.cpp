#include "Sync/SyncTrashNotice.h"

#include "Sync/Sync.h"

namespace {

QString Paragraph(SyncTrashNotice::Reason reason, const QStringList& paths) {
    using enum SyncTrashNotice::Reason;
    QStringList names;
    for (const QString& path : paths)
        names << Sync::CleanSyncFilename(path);
    if (names.size() == 1) {
        const QString& name = names.front();
        switch (reason) {
        case Replaced:
            return QString(
                       "Sync kept your copy of %1 in the Trash, since a newer one came from another device.")
                .arg(name);
        case Superseded:
            return QString("Sync kept the copy of %1 from another device in the Trash, since yours is newer.")
                .arg(name);
        case Deleted:
            return QString("Sync moved %1 to the Trash, since it is no longer on the service.").arg(name);
        }
    }
    const QString count = QString::number(names.size());
    const QString list = names.join(", ");
    switch (reason) {
    case Replaced:
        return QString("Sync kept your copies of %1 scenes in the Trash, since newer ones came from other "
                       "devices: %2.")
            .arg(count, list);
    case Superseded:
        return QString("Sync kept the copies of %1 scenes from other devices in the Trash, since yours are "
                       "newer: %2.")
            .arg(count, list);
    case Deleted:
        return QString("Sync moved %1 scenes to the Trash, since they are no longer on the service: %2.")
            .arg(count, list);
    }
    return {};
}

} // namespace

void SyncTrashNotice::Add(Reason reason, const QString& path) {
    QStringList& paths = scenes[reason];
    if (!paths.contains(path))
        paths << path;
}

QString SyncTrashNotice::Text() const {
    QStringList paragraphs;
    for (const auto& [reason, paths] : scenes)
        paragraphs << Paragraph(reason, paths);
    return paragraphs.join("\n\n");
}
