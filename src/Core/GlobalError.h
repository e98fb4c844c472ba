#pragma once

#include "Platform/Owner.h"

#include <QString>

class Document;
struct HttpResponse;
struct UncaughtError;

/// Meets an error that escaped every handler: it protects the user's work, then asks for a crash report
/// and sends it. One error is handled at a time.
class GlobalError : public Owner {
public:
    explicit GlobalError(Document& theDoc) : theDoc(theDoc) {}

    void InitErrorHandler();
    /// Lets the next error be handled.
    void ResetErrorCount() { errorCount = 0; }

    /// The text with every "<br />" as a line feed.
    static QString MakePlainText(QString text);

private:
    void UncaughtErrorHandler(const UncaughtError& error);
    void ErrorAlert();
    void SubmitReport(const QString& description, const QString& emailAddress);
    QString GenerateReport() const;
    QString PlatformName() const;
    void SubmissionComplete();
    void SubmissionError(const HttpResponse& response, const QString& report);
    void ShowErrorReport(const QString& failureKind, const QString& detail, const QString& report);

    Document& theDoc;
    QString message;
    /// The stack trace at the moment of the error.
    QString stackReport;
    int errorCount = 0;
};
