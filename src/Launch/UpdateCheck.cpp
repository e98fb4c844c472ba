/*
 * Fetches a version page and compares it with the running version. An automatic check first passes
 * several gates, then takes the same path as a direct one: a box with a Cancel button opens, the
 * request starts, and its reply may open an answer box. The references to both boxes let the later
 * steps tell whether the current dialog belongs to the check, and the kept call lets Cancel abort
 * the request.
 */
#include "Launch/UpdateCheck.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Host.h"
#include "Toolbox/Constants.h"

#include <QRegularExpression>

namespace {

constexpr qint64 longestWaitForAlert = 60'000;

/// Three parts, each beginning with a number. A hotel's sign-in page, say, is none.
bool IsVersionNumber(const QString& text) {
    static const QRegularExpression version(R"(^\d[^.]*\.\d[^.]*\.\d[^.]*$)");
    return version.match(text).hasMatch();
}

} // namespace

void UpdateCheck::AutoCheckForUpdate() {
    if (theDoc.constants->wwwBaseUrl.isEmpty() || !theDoc.ReadyForNotifications() ||
        !theDoc.preferences->IsTimeForUpdate())
        return;
    // An alert that arrived during the check would take the place of its box and drop its answer. A page
    // that never answers is not waited for longer than its own next try.
    if (theDoc.launchScreen->DeveloperAlertPending()) {
        if (!waitingSince)
            waitingSince = theDoc.Now();
        // The wait is measured from the first call that was held back. If that was at 1000, calls
        // before 61000 return here, and one at 61000 goes ahead with the alert still pending.
        if (theDoc.Now() - *waitingSince < longestWaitForAlert)
            return;
    }
    waitingSince.reset();
    StartCheckForUpdate();
}

void UpdateCheck::StartCheckForUpdate() {
    theDoc.Trace();
    if (!WebLinks::RequireSite(theDoc))
        return;
    // Scheduled at the start and not on success, so that a check that fails or is cancelled is not
    // due again at once.
    theDoc.preferences->ScheduleNextUpdateCheck();
    updateAlert = DialogAlert::Ask(theDoc, "Update", "Checking for updates...", {{"Cancel", 100}},
                                   Bind([this](int) { loader.Abort(); }), AlertSize::Normal, Modality::Modal)
                      .Box();
    StartCheckVersion();
}

bool UpdateCheck::Showing() const {
    const DialogBox* current = theDoc.currentDialog.Get();
    // Without the null test, a closed dialog and an empty reference would compare equal, and the
    // check would count as showing.
    return current && (current == updateAlert.Get() || current == answerBox.Get());
}

void UpdateCheck::StartCheckVersion() {
    const bool iOS = !theDoc.desktopVersion && theDoc.mobileOS == MobileOS::IOS;
    loader.Abort();
    loader = theDoc.host.Http().Send(
        {.url = theDoc.constants->wwwBaseUrl + (iOS ? "/pvversionios.html" : "/pvversion.html")},
        Bind([this](const HttpResponse& response) { LoadComplete(response); }));
}

void UpdateCheck::LoadComplete(const HttpResponse& response) {
    theDoc.Trace();
    const bool stillWaiting = updateAlert && updateAlert.Get() == theDoc.currentDialog.Get();
    // A reply whose box is no longer the current dialog is still used if the program is ready for
    // notifications; otherwise it is dropped.
    if (!stillWaiting && !theDoc.ReadyForNotifications())
        return;
    theDoc.screen->AutoCancelDialog();
    if (response.Succeeded())
        CheckVersionNumber(QString::fromUtf8(response.body).trimmed());
    else
        answerBox = DialogAlert::Inform(theDoc, "Network Error", "Error contacting Quillmoor").Box();
}

void UpdateCheck::CheckVersionNumber(const QString& version) {
    const QString running = theDoc.preferences->Get(Pref::currentVersionNumber);
    if (!IsVersionNumber(version) || !Preferences::VersionGreater(running, version, /*ignorePatch=*/false))
        return;

    const QString title = "Update Available!";
    const QString news =
        QString("There's a Plotvane %1 update available, containing important new features and bug fixes. ")
            .arg(version);
    if (theDoc.desktopVersion) {
        answerBox =
            DialogAlert::Ask(theDoc, title, news + "Download now?", {{"Go to website...", 188}, "Ignore"},
                             Bind([this](int button) { WebsiteUpdate(button); }), AlertSize::Large)
                .Box();
    } else {
        answerBox = DialogAlert::Ask(theDoc, title, news + "You should update as soon as possible.", {"OK"},
                                     {}, AlertSize::Large)
                        .Box();
    }
}

void UpdateCheck::WebsiteUpdate(int button) {
    if (button == 0)
        WebLinks::OpenSitePage(theDoc, "/plotvane-download.html");
}
