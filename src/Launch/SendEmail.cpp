/*
 * Passes a mail to the device's composer, with this object itself as the mail. Callers clear the
 * attachments, fill the fields, register files and then send. A failed attachment comes back
 * through a signal connected at construction.
 */
#include "Launch/SendEmail.h"

#include "Core/Document.h"
#include "Platform/Host.h"

SendEmail::SendEmail(Document& theDoc) : theDoc(theDoc), composer(theDoc.host.devices.mail) {
    if (composer) {
        composer->attachmentFailed.Connect(
            Bind([this](const QString& kind, const QString& details) { AttachmentFailed(kind, details); }));
    }
}

bool SendEmail::EmailPossible() const {
    return composer && composer->CanCompose();
}

void SendEmail::ResetAttachments() {
    attachments.clear();
    failureCallback = nullptr;
}

void SendEmail::RegisterAttachment(const QString& path, const QString& mimeType, const QString& fileName) {
    attachments.append({path, mimeType, fileName});
}

// The replacement changes the stored body itself, so a second call finds no CR LF left to change.
void SendEmail::SendIt() {
    theDoc.Trace();
    // That system's composer reads the body as HTML.
    if (theDoc.mobileOS == MobileOS::IOS)
        body.replace("\r\n", "<br />");
    if (composer)
        composer->Compose(*this, /*done=*/{});
}

void SendEmail::AttachmentFailed(const QString& kind, const QString& details) {
    theDoc.QuickAlert("Email Error", kind + "::" + details);
    failureCallback();
}
