#pragma once

#include "Platform/MailComposer.h"
#include "Platform/SafeFile.h"

/// Records the mails that it is asked to compose.
class FakeMailComposer : public MailComposer {
public:
    bool CanCompose() const override { return hasAccount; }
    void Compose(const Mail& mail) override {
        mails << mail;
        for (const MailAttachment& attachment : mail.attachments)
            attachedContents << SafeFile::Read(attachment.path).value_or("unreadable");
    }

    bool hasAccount = true;
    QList<Mail> mails;
    /// What the attached files held when they were handed over.
    QByteArrayList attachedContents;
};
