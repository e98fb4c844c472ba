#pragma once

#include <QString>
#include <QStringList>

#include <map>

/// What runs have put in the trash, told in one notice once no dialog stands in its way.
class SyncTrashNotice {
public:
    enum class Reason {
        /// This device's copy, replaced by a newer one from the service.
        Replaced,
        /// The service's copy, which this device's newer one replaces there.
        Superseded,
        /// No longer on the service: deleted on another device, or lost there.
        Deleted,
    };

    void Add(Reason reason, const QString& path);
    bool IsEmpty() const { return scenes.empty(); }
    /// A paragraph for each reason, naming the scenes.
    QString Text() const;
    void Clear() { scenes.clear(); }

private:
    std::map<Reason, QStringList> scenes;
};
