#pragma once

#include <QStringList>

/// What the maker's alert page has to say to one installation. The page has one item per line:
///
///     # a comment
///     HEADER|We found %%BUG%%and are fixing %%IT%%.
///     12|1.0.3|An alert: its serial ("tacho") number, the last version it concerns, its text.
///     FOOTER|The fix is expected:
///     ETA|Next week
///
/// All texts are HTML fragments. Lines of any other form are skipped.
class DeveloperAlertPage {
public:
    /// Keeps the alerts that concern `runningVersion` and, if numbered, lie above `seenTacho`.
    DeveloperAlertPage(const QStringList& lines, QString runningVersion, int seenTacho);

    bool HasAlerts() const { return !alerts.isEmpty(); }
    /// Of all alerts on the page, kept or not.
    int HighestTacho() const { return highestTacho; }
    /// The message, without the head and foot of a document.
    QString BodyHtml() const;

private:
    void ReadLine(const QString& line);
    void ReadAlert(const QString& tacho, const QString& version, const QString& text);

    QString runningVersion;
    int seenTacho;
    int highestTacho = 0;
    QString header;
    QStringList alerts;
    QString footer;
    QStringList etas;
};
