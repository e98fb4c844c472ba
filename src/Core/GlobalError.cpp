/*
 * Turns an error that no handler caught into a recovery copy of the scene, a dialog and a report
 * sent to the server. The handler keeps the error's text and stack in members, and GenerateReport
 * reads them once the user chooses to submit. errorCount works as a latch: the handler sets it,
 * and closing the dialog clears it. A report that cannot be sent is shown on a page for the user
 * to mail.
 */
#include "Core/GlobalError.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Core/SystemName.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogHTML.h"
#include "Dialog/FormRows.h"
#include "Platform/Host.h"
#include "Platform/HttpClient.h"
#include "Platform/Settings.h"
#include "Sync/Sync.h"
#include "Toolbox/Constants.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr double dialogWidth = 400;
/// The report has a place for a numeric code, which exceptions do not carry.
constexpr int errorID = -1;

} // namespace

void GlobalError::InitErrorHandler() {
    theDoc.host.guard.uncaughtError.Connect(
        Bind([this](const UncaughtError& error) { UncaughtErrorHandler(error); }));
}

QString GlobalError::MakePlainText(QString text) {
    return text.replace("<br />", "\n");
}

void GlobalError::UncaughtErrorHandler(const UncaughtError& error) {
    // Errors during start-up, or while another is being handled, go to the console only. A second
    // one would otherwise overwrite message and stackReport and open a dialog over the first.
    if (!theDoc.initialized || errorCount != 0) {
        qWarning("Unreported error: %s: %s", qUtf8Printable(error.name), qUtf8Printable(error.message));
        return;
    }
    theDoc.Trace();
    // Set before the work below, so that an error raised by that work does not start the handling
    // again.
    errorCount = 1;
    message = error.message.isEmpty() ? error.name : error.name + ": " + error.message;
    stackReport = theDoc.stackTrace->CompileStackReport();

    // The work comes first: closing a dialog runs callbacks, which may save or fail in turn.
    theDoc.files->SaveRecoveryFile();
    // The recovery copy is taken from the scene's file on disk, not from memory, so it comes
    // before anything else here that could change that file.
    theDoc.DisableAutoSave();
    theDoc.screen->AutoCancelDialog();
    theDoc.sync->ForceCancelSync();
    ErrorAlert();
}

void GlobalError::ErrorAlert() {
    auto& box = DialogBox::Open(theDoc, "Crash Report", dialogWidth, Modality::Modal);
    const Ref<MenuTextBox> description = AddQuestion(
        box, "Oh no, the app crashed! Please help us figure it out by describing what you were doing:", {},
        /*lines=*/4, /*bottomMargin=*/5);
    const Ref<MenuTextBox> email = AddQuestion(
        box, "Please add your email address if we need to ask questions. You won't be added to a list.",
        theDoc.preferences->Get(Pref::emailAddress), /*lines=*/1, /*bottomMargin=*/8);
    box.AddButtons({{"Submit Report", 160}, {"Cancel", 110}}, Bind([this, description, email](int button) {
                       // Buttons count from 0 in the order listed, so 0 is "Submit Report". The
                       // latch opens first, so that an error raised while submitting is handled as
                       // a new one.
                       ResetErrorCount();
                       if (button == 0)
                           SubmitReport(description->Text(), email->Text());
                   }));
    // Covers a dialog that closes without a button. If the latch stayed set, every later error
    // would only reach the console.
    box.dismissCallback = Bind([this] { ResetErrorCount(); });
    box.Build();

    email->ActivateTextBox();
    description->ActivateTextBox();
}

QString GlobalError::GenerateReport() const {
    // All values go into a single arg() call, which fills the places in one pass. With chained
    // calls, a "%4" inside the message or the stack would be taken for a place and filled with the
    // log.
    return QString("Error #%1: %2\n\nStack Report:\n\n%3\n\nLogging History:\n\n%4\n\nPreferences:\n\n%5\n\n")
        .arg(QString::number(errorID), message, stackReport, theDoc.logging->History(),
             theDoc.preferences->PrintForReport());
}

QString GlobalError::PlatformName() const {
    // Every desktop other than MacOSX is reported as WINDOWS. Other devices give the system name
    // and the OS name, joined by " - ".
    if (theDoc.desktopVersion)
        return theDoc.desktopOS == DesktopOS::MacOSX ? "MACOSX" : "WINDOWS";
    return SystemName(theDoc) + " - " + theDoc.host.System().osName;
}

void GlobalError::SubmitReport(const QString& description, const QString& emailAddress) {
    // Built before the address is stored, so the preferences it prints are those from before this
    // submission.
    const QString report = GenerateReport();
    // The stored address fills the box in the next crash dialog. An empty box leaves the stored
    // one as it is.
    if (!emailAddress.isEmpty()) {
        theDoc.preferences->Set(Pref::emailAddress, emailAddress);
        theDoc.preferences->SavePreferences();
    }
    // Without a root there is no full URL to post to, so the report goes straight to the page
    // instead of being lost.
    if (theDoc.constants->feedsRoot.isEmpty()) {
        ShowErrorReport("No address", theDoc.settings->MissingAddressText("apiBaseUrl"), report);
        return;
    }

    const QJsonObject body{
        {"appCode", "PV"},
        {"appName", "Plotvane"},
        {"version", Document::VersionInfo()},
        {"platform", PlatformName()},
        {"userKey", theDoc.preferences->Get(Pref::userKey)},
        {"description", description},
        {"report", report},
        {"submitMagic", theDoc.settings->submitMagic},
        {"emailAddress", emailAddress},
    };
    const HttpRequest request{.method = "POST",
                              .url = theDoc.constants->feedsRoot + "Telemetry/SimpleCrashReport",
                              .contentType = "application/json",
                              .body = QJsonDocument(body).toJson(QJsonDocument::Compact)};
    theDoc.screen->StartSpinner();
    // The report is captured by value because the answer may come after this method has returned,
    // when a newer error may have changed the members it was built from.
    theDoc.host.Http().Send(request, Bind([this, report](const HttpResponse& response) {
                                if (response.Succeeded())
                                    SubmissionComplete();
                                else
                                    SubmissionError(response, report);
                            }));
}

void GlobalError::SubmissionComplete() {
    theDoc.QuickAlert("Report Submitted",
                      "Thanks! Finally, make sure you're always running the latest version. "
                      "The bug may already be fixed.");
}

void GlobalError::SubmissionError(const HttpResponse& response, const QString& report) {
    // A body that is not a JSON object gives an empty object here, and the detail then reads
    // "Unspecified". Status 0 is taken to mean that no answer came at all.
    const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
    ShowErrorReport(response.status == 0 ? "Connection failed" : "Request refused",
                    answer["errorMessage"].toString("Unspecified"), report);
}

void GlobalError::ShowErrorReport(const QString& failureKind, const QString& detail, const QString& report) {
    const QString& supportEmail = theDoc.settings->supportEmail;
    // Filled in one pass as well, since the report in the last place may contain percent signs
    // followed by digits.
    const QString text =
        QString(
            "THE REPORT COULD NOT BE SUBMITTED! (%1)\n\nError: %2\n\n"
            "\n\nWe're really keen on catching bugs quickly, but we desperately depend on help from the "
            "person who experienced the error.\n\n"
            "We'd truly appreciate if you'd copy/paste the following error report into an email and send it "
            "to %3.\n\nThanks!\n\n\n%4")
            .arg(failureKind, detail, supportEmail.isEmpty() ? "support" : supportEmail,
                 MakePlainText(report));

    theDoc.screen->AutoCancelDialog();
    auto& page = DialogHTML::Create(theDoc, "Error Report");
    page.LoadString(text, /*escapePlain=*/true);
    page.Show();
}
