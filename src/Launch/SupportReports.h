#pragma once

#include "Platform/Callback.h"

#include <QList>
#include <QString>

class Document;
struct HttpResponse;

/// What the user can send to support: the error log, and the recovery copies of a crashed scene.
class SupportReports : public Owner {
public:
    explicit SupportReports(Document& theDoc) : theDoc(theDoc) {}

    /// Shows the log history, which starts afresh, and offers to submit it.
    void MenuErrorLog();
    /// A form on a desktop, a mail on a device. Only a form that was received deletes the copies.
    void MenuSceneRecovery();

private:
    using FormFields = QList<std::pair<QString, QString>>;

    void LogEnvironment();
    /// The text of the trace file, which is deleted.
    QString TakeTraceFile();
    void SubmitErrorLog(const QString& errorReport);

    void DesktopSceneRecovery();
    void DesktopSubmit(const QString& description, const QString& emailAddress);
    void RecoverySubmissionEnded(const HttpResponse& response);
    void MobileSceneRecovery();
    /// False, after telling the user, when the file cannot be attached.
    bool AttachCopyOf(const QString& recoveryFile);

    /// Posts the fields that every form has, then `more`.
    void PostForm(const QString& page, const QString& report, const FormFields& more,
                  Callback<void(const HttpResponse&)> done);

    Document& theDoc;
};
