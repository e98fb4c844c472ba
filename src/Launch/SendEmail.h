#pragma once

#include "Platform/MailComposer.h"

class Document;

/// Prepares a mail for the device's composer: `ResetAttachments`, fill in the fields, `RegisterAttachment`
/// for each file, `SendIt`. The fields keep their values from one mail to the next.
class SendEmail : public Owner, public Mail {
public:
    explicit SendEmail(Document& theDoc);

    /// False without a composer or a mail account.
    bool EmailPossible() const;
    /// Also clears `failureCallback`.
    void ResetAttachments();
    void RegisterAttachment(const QString& path, const QString& mimeType, const QString& fileName);
    /// Opens the composer, in which the user sends or discards the mail.
    void SendIt();

    /// Runs after the user has been told that a file could not be attached.
    Callback<> failureCallback;

private:
    void AttachmentFailed(const QString& kind, const QString& details);

    Document& theDoc;
    std::shared_ptr<MailComposer> composer;
};
