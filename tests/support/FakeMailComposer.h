#pragma once

#include "Platform/Clock.h"
#include "Platform/MailComposer.h"
#include "Platform/SafeFile.h"

/// Records the mails that it is asked to compose.
class FakeMailComposer : public MailComposer, public Owner {
public:
    explicit FakeMailComposer(Clock& clock) : clock(clock) {}

    bool CanCompose() const override { return hasAccount; }
    void Compose(const Mail& mail, Done done) override {
        mails << mail;
        for (const MailAttachment& attachment : mail.attachments)
            attachedContents << SafeFile::Read(attachment.path).value_or("unreadable");
        clock.Post(Bind([this, done] { done(error); }));
    }

    bool hasAccount = true;
    /// How every mail ends.
    std::optional<QString> error;
    QList<Mail> mails;
    /// What the attached files held when they were handed over.
    QByteArrayList attachedContents;

private:
    Clock& clock;
};
