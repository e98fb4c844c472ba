#pragma once

#include "Platform/Signal.h"

#include <QList>
#include <QString>

#include <optional>

struct MailAttachment {
    QString path;
    QString mimeType;
    /// The name shown in the mail.
    QString fileName;
};

struct Mail {
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    /// Lines are separated by CR LF.
    QString body;
    QList<MailAttachment> attachments;
};

/// A device's own view for writing a mail. Desktops have none and use mail links.
class MailComposer {
public:
    /// The view has closed. There is no error whether the user sent the mail or discarded it.
    using Done = Callback<void(const std::optional<QString>& error)>;

    virtual ~MailComposer() = default;

    /// Whether a mail account is set up.
    virtual bool CanCompose() const = 0;
    /// Opens the view prefilled and returns at once.
    virtual void Compose(const Mail& mail, Done done) = 0;

    /// A file could not be attached; gives the kind of failure and its details.
    Signal<const QString&, const QString&> attachmentFailed;
};
