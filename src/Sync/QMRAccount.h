#pragma once

#include "Platform/HttpClient.h"
#include "Platform/Timer.h"

#include <QJsonObject>
#include <QStringList>

class DialogBox;
class Document;

/// The client of the account service, with its dialogs. It keeps the session token, which authorises
/// sync, in the encrypted store, and the user's name and `userKey` in the preferences.
class QMRAccount : public Owner {
public:
    /// The name of the token in the encrypted store, in replies and in request headers.
    static constexpr auto sessionKey = "appSession";
    /// The error code of a reply to a token that the service no longer knows.
    static constexpr auto deadSessionCode = "appsession-unknown-expired";

    explicit QMRAccount(Document& theDoc);

    bool IsSignedIn() const { return !SessionToken().isEmpty(); }
    /// Empty while signed out.
    QString SessionToken() const;

    void SignIn();
    /// Cancels a running sync at once; the token stays until the service has answered.
    void SignOut(bool silent = false);
    /// The sync service has found the token dead: signs out and says so, once, and ends the run.
    void SessionExpired();
    void Register();
    void ResetPassword();

    /// Appends who is signed in and the rows that can change it. The caller builds the dialog.
    void AddAccountRows(DialogBox& dialog);
    void AddSignedInLabel(DialogBox& dialog) const;
    static void AddSignedOutLabel(DialogBox& dialog);

    /// A call is outstanding; any other is dropped meanwhile.
    bool IsAPIRunning() const { return apiTimer.IsRunning(); }

private:
    struct Call {
        QString path;
        /// Posted as JSON; a call without one is a GET.
        std::optional<QJsonObject> body = {};
        /// Runs once a reply has been decoded and processed.
        Callback<> callback = {};
        /// The error codes whose message goes to `apiLastErrorMessage`.
        QStringList passBackErrors = {};
        /// Shows neither the spinner nor a failure.
        bool silent = false;
        /// As typed to sign in.
        QString username = {};
    };

    // QMRAccountDialogs.cpp
    void SignInDialog(const QString& username, const QString& errorMessage);
    void DoSignIn(const QString& username, const QString& password);
    void ResetPasswordDialog();
    void DoResetPassword(const QString& username);
    void RegisterDialog();

    // QMRAccount.cpp
    bool RequireService();
    void AccountAPI(Call call);
    void APILoadComplete(const HttpResponse& response);
    void APILoadError(const HttpResponse& response);
    void APITimeOut();
    void StopAPITimer();
    void APIError(const QString& detail);
    bool HandlesError(const QJsonObject& reply) const;
    void ProcessAPIResponse(const QJsonObject& reply);
    void HandleAccountStatusChange(const QString& status);
    bool IsAccountActive() const;
    void FinalizeSignIn(const QJsonObject& reply);
    void FinalizeSignOut(bool showAlert);

    Document& theDoc;
    /// The latest call that went out, without its body.
    Call current;
    HttpCall loader;
    Timer apiTimer;
    QString apiLastErrorMessage;
};
