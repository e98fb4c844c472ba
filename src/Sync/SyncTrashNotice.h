#pragma once

#include <QList>
#include <QString>

#include <map>

/// What runs have put in the trash, told in one notice once no dialog stands in its way.
class SyncTrashNotice {
public:
    enum class Reason {
        /// This device's own edit, which the service never had, replaced by a newer one from the service.
        Replaced,
        /// The service's copy, which this device's newer one replaces there.
        Superseded,
        /// No longer on the service: deleted on another device, or lost there.
        Deleted,
    };

    /// `keptAs` is where the copy went, relative to the trash.
    void Add(Reason reason, const QString& path, const QString& keptAs = {});
    bool IsEmpty() const { return copies.empty(); }
    /// A paragraph for each reason, naming the scenes and the files that their copies went to.
    QString Text() const;
    void Clear() { copies.clear(); }

    struct Copy {
        QString path;
        QString keptAs;
        bool operator==(const Copy&) const = default;
    };

private:
    std::map<Reason, QList<Copy>> copies;
};
