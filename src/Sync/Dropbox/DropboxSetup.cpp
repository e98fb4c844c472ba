/*
 * Runs the Dropbox page of the setup dialog and the sign-in through the browser. RequestToken()
 * stores a fresh state and the time, opens the authorization page with that state and asks the
 * user to confirm. GetAccessToken() then asks the relay for the result under the same state, and
 * GetAccessTokenComplete() stores the token, asks again or ends the attempt. The attempt lives in
 * the preferences as dropboxLoginState and dropboxLoginTime, which is how SetupPage() can offer to
 * finish it later.
 */
#include "Sync/Dropbox/Dropbox.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Launch/LaunchScreen.h"
#include "Launch/LaunchShare.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "Platform/Settings.h"
#include "Sync/Sync.h"
#include "Toolbox/GUID.h"
#include "Toolbox/StringUtils.h"

#include <QJsonDocument>

namespace {

constexpr qint64 signInSeconds = 600;
constexpr int shortestName = 2;

/// The `status` of the relay's reply.
namespace RelayStatus {
constexpr int waiting = 0;
constexpr int canceled = 50;
constexpr int done = 100;
} // namespace RelayStatus

// Layout units.
constexpr double labelTopMargin = 20;
constexpr double labelBottomMargin = 15;
constexpr double fieldBottomMargin = 10;
constexpr double resumeButtonWidth = 100;

void AddLabel(DialogBox& box, const QString& text, double bottomMargin = labelBottomMargin) {
    AddCenteredText(box, text, labelTopMargin, bottomMargin);
}

// Both addresses get the same state, which lets the relay match the retrieval with the
// authorization given in the browser. The query is started here, so the address must not have one
// already.
QString WithState(const QString& address, const Preferences& preferences) {
    return address + "?state=" + QUrl::toPercentEncoding(preferences.Get(Pref::dropboxLoginState));
}

} // namespace

void Dropbox::SetupPage(DialogBox& box) {
    box.ShowBackButton(Bind([this](DialogBox& emptied) { SetupReturn(emptied); }));
    // An existing authorization takes precedence over a sign-in that is still pending.
    if (IsAuthorized()) {
        AddLabel(box,
                 "You're currently signed into Dropbox.\n\nYour collaboration name is\n\"" +
                     theDoc.preferences->GetEncryptedStore(collaborationNameKey) + '"',
                 /*bottomMargin=*/0);
        box.AddButtons({"Sign Out"}, Bind([this](int) { MenuSignOut(); }));
    } else if (IsSignInInProgress()) {
        AddLabel(box, "You're currently in the process of setting up Dropbox.");
        box.AddButtons({{"Finish", resumeButtonWidth}, {"Cancel", resumeButtonWidth}},
                       Bind([this](int button) { AuthorizeDialogResult(button); }));
    } else {
        AddSignInForm(box);
        // The form builds the box itself, so the Build() below must not run again.
        return;
    }
    box.Build();
}

void Dropbox::AddSignInForm(DialogBox& box) {
    AddLabel(box, "Sign in to Dropbox.\n\nEnter a collaboration name, e.g. \"Robin Avery\". Must be EXACTLY "
                  "the same on "
                  "all your devices.");
    const Ref<MenuTextBox> name = box.AddTextBox(theDoc.preferences->GetEncryptedStore(collaborationNameKey));
    name->autoCapitalize = Capitalization::Word;
    name->bottomMargin = fieldBottomMargin;
    // The handler holds its own reference to the text box and reads the text only when the button
    // is pressed.
    box.AddButtons({"Sign In..."}, Bind([this, name](int) { MenuSignIn(name->Text()); })).slideExit =
        Slide::Back;
    box.Build();
    if (!box.IsSliding())
        name->ActivateTextBox();
}

void Dropbox::SetupReturn(DialogBox& box) {
    theDoc.launchScreen->launchShare->ImplementShareMenu(box);
}

// A sign-in counts for 600 seconds. One begun at second 1000 is still open at 1599, because 1000 >
// 999, and over at 1600, because 1000 > 1000 is false.
bool Dropbox::IsSignInInProgress() const {
    const Preferences& preferences = *theDoc.preferences;
    return preferences.Has(Pref::dropboxLoginState) &&
           preferences.Get(Pref::dropboxLoginTime) >
               theDoc.host.GetClock().CurrentDateTime().toSecsSinceEpoch() - signInSeconds;
}

void Dropbox::MenuSignIn(const QString& typedName) {
    theDoc.Trace();
    const QString name = StringUtils::CleanFilename(StringUtils::SuperTrim(typedName));
    theDoc.CloseDialog();
    // The length is tested after cleaning, so characters that the cleaning removes do not help a
    // name to reach two. A rejected name is not stored, and the previous one stays.
    if (name.size() < shortestName) {
        theDoc.QuickAlert(
            "Collaboration Name",
            "You have to enter a Collaboration Name. This is the name that other people will see when "
            "they want to edit your files.\n\n"
            "Your name must be EXACTLY the same on all your devices. \"Robin\" and \"robin\" are not the "
            "same.\n\n"
            "Your name must be different from anyone else you will ever work with, so it's best to use "
            "your full name.");
        return;
    }
    // Stored before the browser opens, so the name is kept even if the sign-in is canceled and is
    // offered in the form next time.
    theDoc.preferences->SetEncryptedStore(collaborationNameKey, name);
    RequestToken();
}

void Dropbox::MenuSignOut() {
    theDoc.Trace();
    // The run is canceled before the authorization it works with is dropped.
    theDoc.sync->CancelSync("Canceled");
    Deauthorize();
    theDoc.QuickAlert("Dropbox", "You are now signed out from Dropbox.");
}

// Ends a pending attempt, whether it was canceled, expired or answered for good. The time 0 is
// enough for IsSignInInProgress() to say no, as it lies far more than 600 seconds back.
void Dropbox::CancelDropboxSetup() {
    theDoc.preferences->Set(Pref::dropboxLoginState, "");
    theDoc.preferences->Set(Pref::dropboxLoginTime, 0);
    theDoc.preferences->SavePreferences();
}

void Dropbox::RequestToken() {
    const DropboxConfig& config = dropboxClient->config;
    // Both addresses are checked before anything is stored, so a failed check leaves no pending
    // sign-in behind.
    if (!WebLinks::RequireAddress(theDoc, config.authorizationUrl, "dropboxAuthorizeUrl") ||
        !WebLinks::RequireAddress(theDoc, config.retrieveUrl, "dropboxRetrieveUrl"))
        return;

    Preferences& preferences = *theDoc.preferences;
    // Each attempt gets a new state, so an answer to an earlier one is not picked up.
    preferences.Set(Pref::dropboxLoginState, theDoc.guid->create());
    preferences.Set(Pref::dropboxLoginTime, theDoc.host.GetClock().CurrentDateTime().toSecsSinceEpoch());
    // Saved before the browser comes to the front, so that the attempt can be resumed from
    // SetupPage() if this dialog is lost.
    preferences.SavePreferences();
    theDoc.host.OpenUrl(WithState(config.authorizationUrl, preferences));
    AskForAuthorization("Hit OK after you've authorized Plotvane to use Dropbox.");
}

// Leaves state and time as they are: the next OK asks the relay about the same attempt, and the
// 600 seconds are not extended.
void Dropbox::RequestTokenAgain() {
    AskForAuthorization("Please select Allow on the Dropbox website.");
}

void Dropbox::AskForAuthorization(const QString& text) {
    DialogAlert::Ask(theDoc, "Finish", text, {"OK", "Cancel"},
                     Bind([this](int button) { AuthorizeDialogResult(button); }), AlertSize::Normal,
                     Modality::Modal);
}

// Serves both the alert and the setup page, so the confirming button has to be the first in each:
// "OK" here, "Finish" there.
void Dropbox::AuthorizeDialogResult(int button) {
    if (button == 0)
        GetAccessToken();
    else
        CancelDropboxSetup();
}

void Dropbox::GetAccessToken() {
    theDoc.Trace();
    // The alert may have stood open for longer than the session lasts, so the time is checked
    // again with each OK.
    if (!IsSignInInProgress()) {
        DialogAlert::Inform(theDoc, "Session Expired", "The session has expired. Please start over.");
        CancelDropboxSetup();
        return;
    }
    theDoc.screen->StartSpinner();
    theDoc.host.Http().Send({.url = WithState(dropboxClient->config.retrieveUrl, *theDoc.preferences)},
                            Bind([this](const HttpResponse& response) {
                                // Stopped before the outcome is looked at, so that no branch
                                // leaves the spinner running under its dialog.
                                theDoc.screen->StopSpinner();
                                if (response.Succeeded())
                                    GetAccessTokenComplete(response.body);
                                else
                                    GetAccessTokenError();
                            }));
}

void Dropbox::GetAccessTokenComplete(const QByteArray& reply) {
    const auto json = QJsonDocument::fromJson(reply);
    const QJsonValue status = json["status"];
    const QString token = json["code"].toString();
    const bool failed = json.object().contains("error");
    // Neither a reply that is no JSON object nor a "done" without token or error settles anything,
    // so the attempt is kept and "Finish" remains available until it expires.
    if (!json.isObject() || (status == RelayStatus::done && !failed && token.isEmpty())) {
        DialogAlert::Inform(theDoc, "Error",
                            "Invalid data received from server. Please contact " +
                                theDoc.settings->supportEmail);
        return;
    }
    // The user has not decided yet. This must come before CancelDropboxSetup(), which would
    // discard the state that the next query needs.
    if (status == RelayStatus::waiting) {
        RequestTokenAgain();
        return;
    }

    // From here on the answer is final, so the state is dropped before the result is shown.
    CancelDropboxSetup();
    if (status == RelayStatus::canceled) {
        DialogAlert::Inform(theDoc, "Canceled", "The process was canceled.");
    } else if (failed) {
        // Tested before "done", so a reply with status 100 and an "error" member is reported as a
        // failure and its code is not stored.
        DialogAlert::Inform(theDoc, "Error", json["errorDescription"].toString());
    } else if (status == RelayStatus::done) {
        StoreBearerToken(token);
        DialogAlert::Inform(theDoc, "Success", "Successfully connected to Dropbox!");
    }
}

// The attempt is not canceled, so after a connection failure the user can press "Finish" on the
// setup page.
void Dropbox::GetAccessTokenError() {
    DialogAlert::Inform(theDoc, "Failure",
                        "Connection error. Please try again or contact " + theDoc.settings->supportEmail +
                            '.');
}
