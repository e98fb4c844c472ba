/*
 * Puts up the launch screen's notices: two alerts raised by flags that the preferences and the
 * sync object hold, and a page of alerts fetched from the web site. The three entry points return
 * early until their conditions hold, so they can be called over and over. A fetched page goes from
 * the request's callback to `DeveloperAlertRequestComplete`, either directly or by way of
 * `heldAlertPage`, which a later `AutoDeveloperAlert` pass empties. `alertPending` stays true from
 * the request until the page is handed over or the request fails.
 */
#include "Launch/LaunchScreen.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogHTML.h"
#include "Launch/DeveloperAlertPage.h"
#include "Launch/LaunchAbout.h"
#include "Platform/Host.h"
#include "Sync/Sync.h"
#include "Toolbox/Constants.h"
#include "Toolbox/StringUtils.h"

#include <utility>

namespace {

// The least time between two checks: a pass 59,999 ms after the last check returns early, one at
// 60,000 ms goes on.
constexpr qint64 alertRetryMs = 60'000;

// Layout units.
constexpr double okWidth = 100;
constexpr double alertWidth = 700;
constexpr double alertHeight = 525;

/// Shows the notice, and clears its flag, as soon as that interrupts nothing.
void NoticeOnce(Document& theDoc, bool& flag, const QString& title, const QString& text) {
    if (!flag || !theDoc.ReadyForNotifications())
        return;
    // `flag` refers to the owner's own field. Clearing it before the alert opens means that a
    // later pass cannot ask a second time.
    flag = false;
    DialogAlert::Ask(theDoc, title, text, {{"OK", okWidth}}, {}, AlertSize::Normal, Modality::Modal);
}

} // namespace

void LaunchScreen::PreferenceStoreResetAlert() {
    NoticeOnce(
        theDoc, theDoc.preferences->preferenceStoreReset, "Internal Error",
        "Because of a problem with accessing the encrypted store, certain preferences have been reset.");
}

void LaunchScreen::SyncDatabaseCorruptAlert() {
    NoticeOnce(theDoc, theDoc.sync->syncDatabaseReset, "Sync Problem",
               "The sync database appears to be corrupt and has been reset. Next time sync runs, please "
               "double-check everything.");
}

void LaunchScreen::AutoDeveloperAlert() {
    // A waiting page comes first, and the return below holds back a new request for as long as it
    // waits.
    if (heldAlertPage) {
        if (theDoc.ReadyForNotifications()) {
            alertPending = false;
            // The exchange empties `heldAlertPage` as it hands over the text, so the same page is
            // not shown again by the next pass.
            DeveloperAlertRequestComplete(*std::exchange(heldAlertPage, std::nullopt));
        }
        return;
    }
    const QString& site = theDoc.constants->wwwBaseUrl;
    const bool checkedLately =
        developerAlertStartTime && theDoc.Now() - *developerAlertStartTime < alertRetryMs;
    if (site.isEmpty() || checkedLately || !theDoc.ReadyForNotifications())
        return;
    // Stamped before the preferences are asked, so that a page that is not due also costs one
    // question a minute rather than one a pass.
    developerAlertStartTime = theDoc.Now();
    if (!theDoc.preferences->IsTimeForAlert())
        return;

    // A request that has not answered by the time the next one is due gives way to it.
    alertLoader.Abort();
    // After a failure the page stays due, so it is asked for again in a minute.
    alertPending = true;
    alertLoader =
        theDoc.host.Http().Send({.url = site + "/pvalert.html"}, Bind([this](const HttpResponse& response) {
                                    if (!response.Succeeded()) {
                                        alertPending = false;
                                        return;
                                    }
                                    const QString page = QString::fromUtf8(response.body);
                                    // A check the user asked for would lose its box and its answer.
                                    if (launchAbout && launchAbout->ShowingUpdateCheck()) {
                                        // `alertPending` stays true here, since the page has still
                                        // to be shown; the pass that takes the held page clears
                                        // it.
                                        heldAlertPage = page;
                                        return;
                                    }
                                    alertPending = false;
                                    DeveloperAlertRequestComplete(page);
                                }));
}

void LaunchScreen::DeveloperAlertRequestComplete(const QString& text) {
    theDoc.Trace();
    QStringList lines = StringUtils::ExtractLines(text);
    for (QString& line : lines)
        line = theDoc.CleanPlatformLine(line);
    const DeveloperAlertPage page(lines, Document::VersionInfo(),
                                  theDoc.preferences->Get(Pref::nextAlertTacho));

    if (page.HasAlerts()) {
        auto& dialog = DialogHTML::Create(theDoc, "Developer Alert",
                                          {.idealWidth = alertWidth, .idealHeight = alertHeight});
        dialog.LoadString(DialogHTML::GetDocHeader(alertWidth) + page.BodyHtml() +
                          DialogHTML::GetDocFooter());
        dialog.Show();
    }
    // The minute's wait is dropped once a page has been dealt with; from here on the schedule set
    // below decides when the next one is due.
    developerAlertStartTime.reset();
    theDoc.preferences->ScheduleNextAlert();
    // Done also when the page had nothing to show. It comes after `page` was built, which read
    // `nextAlertTacho` as it stood before.
    theDoc.preferences->SetMaxAlertTacho(page.HighestTacho());
}
