#include "Sync/SyncTrashNotice.h"

#include "Sync/Sync.h"

#include <QSet>

namespace {

/// The files that the copies went to, in the trash.
QStringList KeptFiles(const QList<SyncTrashNotice::Copy>& copies) {
    QStringList files;
    for (const SyncTrashNotice::Copy& copy : copies)
        files << '"' + (copy.keptAs.isEmpty() ? copy.path : copy.keptAs) + '"';
    return files;
}

/// Each named by the file it went to, which is another than the scene's own when the trash held one.
QString DeletedParagraph(const QList<SyncTrashNotice::Copy>& copies) {
    QStringList files = KeptFiles(copies);
    if (files.size() == 1)
        return QString("Sync moved %1 to the Trash as %2, since it is no longer on the service.")
            .arg(Sync::CleanSyncFilename(copies.front().path), files.front());
    files.sort(Qt::CaseInsensitive);
    return QString("Sync moved %1 scenes to the Trash, since they are no longer on the service: %2.")
        .arg(QString::number(files.size()), files.join(", "));
}

/// Of one copy, of several copies of one scene, and of copies of several scenes.
struct KeptWording {
    const char* one;
    const char* ofOneScene;
    const char* ofScenes;
};

constexpr KeptWording yoursKept{
    "Sync kept your copy of %1 in the Trash as %2, since a newer one came from another device.",
    "Sync kept your copies of %1 in the Trash as %2, since newer ones came from other devices.",
    "Sync kept your copies of %1 scenes in the Trash, since newer ones came from other devices: %2.",
};
constexpr KeptWording theirsKept{
    "Sync kept the copy of %1 from another device in the Trash as %2, since yours is newer.",
    "Sync kept the copies of %1 from other devices in the Trash as %2, since yours are newer.",
    "Sync kept the copies of %1 scenes from other devices in the Trash, since yours are newer: %2.",
};

/// The copies of one scene are named by the scene, those of several by their count.
QString KeptParagraph(SyncTrashNotice::Reason reason, const QList<SyncTrashNotice::Copy>& copies) {
    QSet<QString> scenes;
    for (const SyncTrashNotice::Copy& copy : copies)
        scenes << copy.path;
    const KeptWording& wording = reason == SyncTrashNotice::Reason::Replaced ? yoursKept : theirsKept;
    const QString list = KeptFiles(copies).join(", ");
    if (scenes.size() > 1)
        return QString(wording.ofScenes).arg(QString::number(scenes.size()), list);
    const QString name = Sync::CleanSyncFilename(copies.front().path);
    return QString(copies.size() == 1 ? wording.one : wording.ofOneScene).arg(name, list);
}

} // namespace

void SyncTrashNotice::Add(Reason reason, const QString& path, const QString& keptAs) {
    QList<Copy>& list = copies[reason];
    if (const Copy copy{path, keptAs}; !list.contains(copy))
        list << copy;
}

QString SyncTrashNotice::Text() const {
    QStringList paragraphs;
    for (const auto& [reason, list] : copies)
        paragraphs << (reason == Reason::Deleted ? DeletedParagraph(list) : KeptParagraph(reason, list));
    return paragraphs.join("\n\n");
}
