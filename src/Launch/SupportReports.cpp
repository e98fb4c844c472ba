/*
 * Gathers two kinds of report and sends them: the log with preferences and environment data, and
 * the recovery copies of scenes. The error log is shown first and posted only from its page.
 * Recovery goes by web form on a desktop and by mail elsewhere, and both web routes meet in one
 * posting method that adds the common fields. A successful form reply schedules the recovery files
 * for deletion, whereas a mail carries duplicates and leaves the files in place.
 */
#include "Launch/SupportReports.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogHTML.h"
#include "Dialog/FormRows.h"
#include "Launch/SendEmail.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/HttpClient.h"
#include "Platform/Numbers.h"
#include "Platform/SafeFile.h"
#include "Platform/Settings.h"
#include "Toolbox/Constants.h"

#include <QFileInfo>
#include <QSysInfo>

namespace {

// Layout units.
constexpr double formWidth = 650;
constexpr double noteMargin = 14;

constexpr auto rule = "----------------------------------";
constexpr auto recoveryExplanation =
    "This sends a previously crashed scene to us for analysis and repair. Please tell us if you need the "
    "scene repaired, and please include any information about the crash you find important.";

/// Logged text can come from scene files, so only the line breaks stay markup.
QString EscapedLines(const QString& text, const QString& lineBreak) {
    // Splitting comes before escaping, because escaping would change a separator that is itself a
    // tag, and it would no longer be found. Split at CR LF, the two lines `a<b` and `c` come out
    // as `a&lt;b`, a break tag and `c`.
    QStringList lines = text.split(lineBreak);
    for (QString& line : lines)
        line = line.toHtmlEscaped();
    return lines.join("<br />");
}

} // namespace

void SupportReports::MenuErrorLog() {
    theDoc.Trace();
    // Logged before the history is read, so that the environment lines are in both the page and
    // the report.
    LogEnvironment();
    const QString history = theDoc.logging->History();
    const QString errorReport = history + "\r\n\r\n" + theDoc.preferences->PrintForReport();
    // The callback below holds its own copy of the report, so clearing the history takes nothing
    // from a later submission.
    theDoc.logging->ClearHistory();

    auto& page = DialogHTML::Create(
        theDoc, "Error Log",
        {.submitToSupportCallback = Bind([this, errorReport] { SubmitErrorLog(errorReport); })});
    page.LoadString(R"(<div style="font-size:12pt;">)" + EscapedLines(history, "<br />") + "</div>" +
                    EscapedLines(TakeTraceFile(), "\r\n"));
    page.Show();
}

void SupportReports::LogEnvironment() {
    const SystemDescription& system = theDoc.host.System();
    // Form encoding packs the three values into one log line; a screen of 1920 by 1080 appears in
    // it as `screen=1920x1080`.
    const QString capabilities = QString::fromUtf8(HttpClient::FormEncode({
        {"cpu", QSysInfo::currentCpuArchitecture()},
        {"screen", QString("%1x%2").arg(system.screenSize.width()).arg(system.screenSize.height())},
        {"pixelRatio", Numbers::Format(theDoc.app.PixelRatio())},
    }));
    const QStringList lines{
        rule,
        "Environment Data:",
        rule,
        "OS=" + system.osName,
        "ID=" + theDoc.preferences->installID,
        "StageWidth=" + Numbers::Format(theDoc.app.Width()),
        "StageHeight=" + Numbers::Format(theDoc.app.Height()),
        "DPI=" + Numbers::Format(system.screenDPI),
        "Manufacturer=" + system.manufacturer,
        QString("playerType=") + (system.nativeWindows ? "Desktop" : "Mobile"),
        "serverString=" + capabilities,
        "version=" + system.runtimeVersion,
    };
    for (const QString& line : lines)
        theDoc.logging->Log(line);
}

QString SupportReports::TakeTraceFile() {
    const auto trace = SafeFile::Read(theDoc.stackTrace->stackFile);
    if (!trace)
        return {};
    // Removed once its bytes are in memory, so that the next error log does not show the same
    // trace again.
    QFile::remove(theDoc.stackTrace->stackFile);
    // Split at CR LF, the text starts with an empty line, which puts a break between the history
    // and the trace.
    return "\r\n" + QString::fromUtf8(*trace);
}

void SupportReports::SubmitErrorLog(const QString& errorReport) {
    theDoc.Trace();
    if (!WebLinks::RequireSite(theDoc))
        return;
    PostForm("apperror.php", errorReport, {}, Bind([this](const HttpResponse& response) {
                 if (response.Succeeded())
                     theDoc.QuickAlert("Thank You!", "The error log was submitted successfully.");
                 else
                     theDoc.QuickAlert("Error!", "The error log was not submitted.");
             }));
}

void SupportReports::MenuSceneRecovery() {
    theDoc.Trace();
    if (theDoc.desktopVersion) {
        DesktopSceneRecovery();
    } else if (theDoc.sender->EmailPossible()) {
        MobileSceneRecovery();
    } else {
        theDoc.QuickAlert("No Email Configured",
                          "You have no email account configured on this device. Please set "
                          "up an email account and try again.");
    }
}

void SupportReports::DesktopSceneRecovery() {
    if (!WebLinks::RequireSite(theDoc))
        return;
    auto& box = DialogBox::Open(theDoc, "Scene Recovery", formWidth, Modality::Modal);
    const Ref<MenuTextBox> descriptionBox =
        AddQuestion(box, recoveryExplanation, {}, /*lines=*/4, /*bottomMargin=*/5);
    const Ref<MenuTextBox> emailBox =
        AddQuestion(box, "Please enter your email address so we can communicate with you.", {}, /*lines=*/1,
                    /*bottomMargin=*/8);
    emailBox->autoCapitalize = Capitalization::None;
    AddCenteredText(box, "(Any scenes submitted to us are deleted when analysis or repair is complete)",
                    noteMargin, noteMargin);
    // The index follows the order of the list: 0 is "Submit Scenes" and 1 is "Cancel", which sends
    // nothing. Both texts are read at the press, so they hold what the user has typed by then.
    box.AddButtons({{"Submit Scenes", 220}, {"Cancel", 110}},
                   Bind([this, descriptionBox, emailBox](int button) {
                       if (button == 0)
                           DesktopSubmit(descriptionBox->Text(), emailBox->Text());
                   }));
    box.Build();

    descriptionBox->ActivateTextBox();
    emailBox->ActivateTextBox();
}

void SupportReports::DesktopSubmit(const QString& description, const QString& emailAddress) {
    theDoc.Trace();
    FormFields fields{{"from", emailAddress}};
    // Counted up before use, so the names start at 1: two files are sent as `recovery1` and
    // `recovery2`, in reading order.
    int number = 0;
    for (const QString& text : theDoc.files->ReadRecoveryFiles())
        fields.append({QString("recovery%1").arg(++number), text});

    const QString report = description + "<br /><br />OS: " + theDoc.host.System().osName + "<br /><br />";
    theDoc.screen->StartSpinner();
    PostForm("scenerecovery.php", report, fields,
             Bind([this](const HttpResponse& response) { RecoverySubmissionEnded(response); }));
}

void SupportReports::RecoverySubmissionEnded(const HttpResponse& response) {
    if (!response.Succeeded()) {
        theDoc.QuickAlert("Error!",
                          QString("The recovery files could not be submitted. Please check your network "
                                  "and try again.\r\n\r\n\"%1\"")
                              .arg(response.error));
        return;
    }
    theDoc.QuickAlert("Thank You!",
                      "The recovery files were submitted successfully.\r\n\r\nWe'll be in touch!");
    theDoc.files->ScheduleDeleteRecoveryFiles(/*now=*/true);
}

void SupportReports::MobileSceneRecovery() {
    if (!WebLinks::RequireAddress(theDoc, theDoc.settings->supportEmail, "supportEmail"))
        return;
    SendEmail& sender = *theDoc.sender;
    // The sender is shared and keeps the attachments of an earlier mail, so they go before any are
    // added.
    sender.ResetAttachments();
    sender.to = theDoc.settings->supportEmail;
    sender.subject = "Plotvane " + Document::VersionInfo() + " Scene Recovery";
    // Joined with CR LF, the three empty entries in front leave blank lines above the rule for the
    // user's own words. `SendIt` changes these line ends where the composer needs it.
    sender.body =
        QStringList{"", "", "", rule, "", recoveryExplanation, "", "OS: " + theDoc.host.System().osName}.join(
            "\r\n");

    for (const QString& file : theDoc.files->GetRecoveryFileObjects()) {
        // A folder is not attached, only scheduled for deletion. The first file that cannot be
        // attached ends the whole mail before the composer opens; copies made for earlier files
        // are already scheduled for deletion by then.
        if (QFileInfo(file).isDir())
            theDoc.files->ScheduleForDeletion(file);
        else if (!AttachCopyOf(file))
            return;
    }
    sender.SendIt();
    // That system's composer has read the files by now; the others read them when the mail goes.
    if (theDoc.mobileOS == MobileOS::IOS)
        theDoc.files->ScheduledDeletion(/*force=*/true);
}

bool SupportReports::AttachCopyOf(const QString& recoveryFile) {
    // The file itself stays, as nothing tells whether the mail is ever sent. A mail program cannot read the
    // settings folder, so the copy goes among the documents.
    const QString name = QFileInfo(recoveryFile).fileName();
    const QString copy = FileEssentials::MakeFilenameUnique(QDir(theDoc.files->documentsDir).filePath(name));
    if (const auto error = SafeFile::Copy(recoveryFile, copy)) {
        theDoc.QuickAlert("Email Error", QString("\"%1\" could not be attached: %2").arg(name, *error));
        return false;
    }
    // The mail needs the copy after this method has returned, so it is scheduled here and not
    // deleted.
    theDoc.files->ScheduleForDeletion(copy);
    // The copy may have been given another name to make it unique, but the attachment keeps the
    // name of the recovery file.
    theDoc.sender->RegisterAttachment(copy, "application/octet-stream", name);
    return true;
}

void SupportReports::PostForm(const QString& page, const QString& report, const FormFields& more,
                              Callback<void(const HttpResponse&)> done) {
    // The fields are form-encoded below, so an ampersand or an equals sign within the report is
    // not taken for a field boundary.
    const FormFields common{{"app", "Plotvane"},
                            {"version", Document::VersionInfo()},
                            {"report", report},
                            {"submitmagic", theDoc.settings->submitMagic}};
    theDoc.host.Http().Send({.method = "POST",
                             .url = theDoc.constants->wwwBaseUrl + "/publicwebservices/" + page,
                             .contentType = "application/x-www-form-urlencoded",
                             .body = HttpClient::FormEncode(common + more)},
                            std::move(done));
}
