/*
 * Sends calls to the account service and turns its replies into the stored session. AccountAPI
 * keeps the call in `current` and starts the timer; the reply passes through APILoadComplete and
 * ProcessAPIResponse, and the call's callback runs last. Being signed in means nothing more than
 * having a token in the encrypted store, so signing in writes it and signing out empties it. The
 * running timer doubles as the busy flag, so a call that ends has to stop it before the next can
 * go out.
 */
#include "Sync/QMRAccount.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/WebLinks.h"
#include "Platform/Host.h"
#include "Platform/Settings.h"
#include "Sync/Sync.h"
#include "Toolbox/Constants.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace {

constexpr qint64 timeOutMs = 10'000;
constexpr int standInKeyDigits = 16;

constexpr auto statusKey = "accountStatus";
constexpr auto suspended = "suspended";
constexpr auto unvalidated = "unvalidated";
constexpr auto deadTokenCode = QMRAccount::deadSessionCode;
constexpr auto logoutPath = "User/Logout";

} // namespace

QMRAccount::QMRAccount(Document& theDoc) : theDoc(theDoc), apiTimer(theDoc.host.GetClock()) {}

QString QMRAccount::SessionToken() const {
    return theDoc.preferences->GetEncryptedStore(sessionKey);
}

// Does nothing while signed out, not even to a running sync. A logout call that fails or times out
// never reaches the callback, so the token is then still in the store.
void QMRAccount::SignOut(bool silent) {
    theDoc.Trace();
    if (!IsSignedIn())
        return;
    if (silent || RequireService()) {
        AccountAPI({.path = logoutPath,
                    .callback = Bind([this, silent] { FinalizeSignOut(/*showAlert=*/!silent); }),
                    .silent = silent});
    }
    theDoc.sync->CancelSync("Canceled");
}

void QMRAccount::SessionExpired() {
    theDoc.Trace();
    // Asking the service to end a session that it has forgotten would only bring the same answer.
    if (IsSignedIn())
        FinalizeSignOut(/*showAlert=*/true);
    theDoc.sync->CancelSync("Canceled");
}

bool QMRAccount::RequireService() {
    return WebLinks::RequireAddress(theDoc, theDoc.constants->accountRoot, "apiBaseUrl");
}

// A call dropped because another is outstanding never runs its callback.
void QMRAccount::AccountAPI(Call call) {
    theDoc.Trace();
    if (IsAPIRunning())
        return;

    HttpRequest request{.url = theDoc.constants->accountRoot + call.path};
    // Taken out of the call, since it may hold a password.
    if (const auto body = std::exchange(call.body, std::nullopt)) {
        request.method = "POST";
        request.contentType = "application/json";
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        request.once = true;
    }
    // A first sign-in has no token yet and goes out without the header.
    if (const QString token = SessionToken(); !token.isEmpty())
        request.headers.append({sessionKey, token.toUtf8()});

    // Moved only now, since the request above was built from `call`. From here on the handlers for
    // reply, error and timeout read `current`.
    current = std::move(call);
    loader = theDoc.host.Http().Send(
        request, Bind([this](const HttpResponse& response) { APILoadComplete(response); }));
    apiTimer.Start(timeOutMs, Bind([this] { APITimeOut(); }));
    if (!current.silent)
        theDoc.screen->StartSpinner();
}

void QMRAccount::APILoadComplete(const HttpResponse& response) {
    theDoc.Trace();
    // Has to come first: handling the reply may send a logout, and AccountAPI drops calls while
    // the timer runs.
    StopAPITimer();
    // A body that isn't JSON gives an empty object, whose empty error code matches nothing. An
    // error page under status 500 thus goes to APILoadError, while "login-failure" under 401 is
    // processed as a reply to a sign-in.
    const QJsonDocument reply = QJsonDocument::fromJson(response.body);
    // A service may send a refusal, such as a wrong password, under an error status.
    if (!response.Succeeded() && !HandlesError(reply.object())) {
        APILoadError(response);
    } else if (!reply.isObject()) {
        APIError("Couldn't decode data from server");
    } else {
        ProcessAPIResponse(reply.object());
        // If the reply set off a sign-out, this is now that call's callback, which drops the token at once.
        current.callback();
    }
}

void QMRAccount::APILoadError(const HttpResponse& response) {
    APIError(response.status == 0 && !response.refused ? "Unable to contact server. Are you on the internet?"
                                                       : response.error);
}

void QMRAccount::APITimeOut() {
    theDoc.Trace();
    // Aborted before the timer stops, because a stopped timer lets another call replace `loader`
    // and `current`.
    loader.Abort();
    StopAPITimer();
    APIError("Connection timed out.");
}

void QMRAccount::StopAPITimer() {
    apiTimer.Stop();
    theDoc.screen->StopSpinner();
}

void QMRAccount::APIError(const QString& detail) {
    if (!current.silent)
        theDoc.QuickAlert("Web Service Error", detail.isEmpty() ? "Communication error."
                                                                : "Communication error.\r\n\r\n" + detail);
}

// Depends on the call in `current`: a code counts only if that call asked for it, except for the
// dead token, which counts for each call.
bool QMRAccount::HandlesError(const QJsonObject& reply) const {
    const QString code = reply["errorCode"].toString();
    return code == deadTokenCode || current.passBackErrors.contains(code);
}

void QMRAccount::ProcessAPIResponse(const QJsonObject& reply) {
    // Callbacks take a message here for a refusal, so one left by an earlier call would be shown
    // again.
    apiLastErrorMessage.clear();
    if (reply["errorCode"].toString() == deadTokenCode) {
        // A sign-out that brought this answer is not sent a second time.
        if (current.path == logoutPath)
            theDoc.sync->CancelSync("Canceled");
        else
            SignOut(/*silent=*/true);
        // Follows SignOut, which returns at once when no token is stored and whose request still
        // carries the old one.
        FinalizeSignOut(/*showAlert=*/true);
        return;
    }
    if (HandlesError(reply)) {
        apiLastErrorMessage = reply["errorMessage"].toString();
        return;
    }
    // The status is stored before IsAccountActive reads it. A login reply with the status
    // "suspended" therefore raises the alert and never reaches FinalizeSignIn, so its token isn't
    // kept.
    if (reply[statusKey].isString())
        HandleAccountStatusChange(reply[statusKey].toString());
    if (IsAccountActive())
        FinalizeSignIn(reply);
}

void QMRAccount::HandleAccountStatusChange(const QString& status) {
    // Only a change goes further, so the alert isn't repeated with each reply that brings the same
    // status.
    if (status == theDoc.preferences->GetEncryptedStore(statusKey))
        return;
    theDoc.preferences->SetEncryptedStore(statusKey, status);

    if (status == suspended) {
        const QString& address = theDoc.settings->supportEmail;
        theDoc.QuickAlert("Account Suspended",
                          QString("Your account is currently suspended. Please contact %1 for assistance.")
                              .arg(address.isEmpty() ? "support" : address));
    } else if (status == unvalidated) {
        theDoc.QuickAlert("Account Unvalidated",
                          "Your account hasn't yet been validated. Please click the link in "
                          "the email that has been sent.");
    }
    if (!IsAccountActive())
        SignOut(/*silent=*/true);
}

bool QMRAccount::IsAccountActive() const {
    const QString status = theDoc.preferences->GetEncryptedStore(statusKey);
    // Goes by exclusion: a status that was never stored, or one unknown here, counts as active.
    return status != suspended && status != unvalidated;
}

// Runs for each processed reply of an active account, not just for a login, so each part first
// checks what the reply holds.
void QMRAccount::FinalizeSignIn(const QJsonObject& reply) {
    Preferences& preferences = *theDoc.preferences;
    const QJsonValue token = reply[sessionKey];
    const QJsonObject user = reply["userInfo"].toObject();
    // Worked out before the token is stored below, after which IsSignedIn() would no longer tell a
    // new sign-in from a renewed token.
    const bool signsIn = !IsSignedIn() && !token.toString().isEmpty();

    // Sync tells accounts apart by this key, so a new token never inherits that of the last user. A
    // stand-in follows from the name signed in with, so that the same account keeps the same one.
    if (const QString userKey = user["userKey"].toVariant().toString(); !userKey.isEmpty()) {
        // Read through a variant, so that a numeric key such as 42 becomes the text "42" instead
        // of an empty string.
        preferences.Set(Pref::userKey, userKey);
    } else if (signsIn) {
        const QByteArray name = current.username.trimmed().toLower().toUtf8();
        preferences.Set(
            Pref::userKey,
            "Unknown " +
                QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(standInKeyDigits));
    }
    // Both names or neither, so that a new first name is never joined to a last name stored
    // earlier.
    if (user.contains("firstName") && user.contains("lastName")) {
        preferences.Set(Pref::firstName, user["firstName"].toString());
        preferences.Set(Pref::lastName, user["lastName"].toString());
    }
    if (token.isString())
        preferences.SetEncryptedStore(sessionKey, token.toString());
    else if (!user.isEmpty())
        preferences.SavePreferences();

    if (signsIn) {
        theDoc.QuickAlert("Signed In", "You've been successfully signed in!\r\n\r\n"
                                       "Remember to enable Sync so your scenes are backed up to the cloud.");
    }
}

void QMRAccount::FinalizeSignOut(bool showAlert) {
    theDoc.Trace();
    // Only the token goes; the name and `userKey` remain in the preferences.
    theDoc.preferences->SetEncryptedStore(sessionKey, {});
    if (showAlert)
        theDoc.QuickAlert("Signed Out", "You have been signed out.");
}
