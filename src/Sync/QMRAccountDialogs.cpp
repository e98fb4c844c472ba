/*
 * Builds the account forms and the account rows that other dialogs show, and passes on what the
 * user types. A row leads to a public method, which checks that the needed address is there before
 * it opens a form, and the form's first button starts the call. A refused sign-in comes back
 * through the call's callback as the same form, with the name kept and the message on top.
 * Registration makes no call and only leads to the website.
 */
#include "Sync/QMRAccount.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"

namespace {

// Layout units.
constexpr double formWidth = 350;
constexpr double labelGap = 10;
constexpr double fieldGap = 5;

MenuTextBox& AddField(DialogBox& box, const QString& label, const QString& text = {}) {
    AddCenteredText(box, label, labelGap, fieldGap);
    MenuTextBox& field = box.AddTextBox(text);
    // Names and passwords have to arrive as typed, without a first letter capitalised for the
    // user.
    field.autoCapitalize = Capitalization::None;
    return field;
}

/// Ends a form with its buttons and shows it.
void ShowForm(DialogBox& box, const QString& action, const Callback<>& submit) {
    // Button 0 is the action and button 1 is Cancel, which submits nothing.
    box.AddButtons({action, "Cancel"}, box.Bind([submit](int button) {
        if (button == 0)
            submit();
    }));
    // Builds the box, so callers add their fields before ShowForm and not after it.
    box.Build();
}

} // namespace

void QMRAccount::AddAccountRows(DialogBox& dialog) {
    if (IsSignedIn()) {
        AddSignedInLabel(dialog);
        // Not silent, so the user sees the spinner, a failure and the final notice.
        dialog.AddRow("Sign Out", Bind([this] { SignOut(); }));
        return;
    }
    AddSignedOutLabel(dialog);
    dialog.AddRow("Sign In...", Bind([this] { SignIn(); }));
    dialog.AddRow("Register...", Bind([this] { Register(); }));
    dialog.AddRow("Reset Password...", Bind([this] { ResetPassword(); }));
}

void QMRAccount::AddSignedInLabel(DialogBox& dialog) const {
    AddCenteredText(dialog, "You're currently signed in as\r\n\r\n" + theDoc.preferences->GetFullName(),
                    labelGap, labelGap);
}

void QMRAccount::AddSignedOutLabel(DialogBox& dialog) {
    AddCenteredText(dialog,
                    "Sign in to Quillmoor.\r\n\r\nThis syncs your scenes with other copies of the app.",
                    labelGap, labelGap);
}

void QMRAccount::SignIn() {
    theDoc.Trace();
    if (RequireService())
        SignInDialog({}, {});
}

void QMRAccount::SignInDialog(const QString& username, const QString& errorMessage) {
    // Closes what is open first, as this also runs from a reply, when another dialog may have been
    // opened since the form was sent.
    theDoc.CloseDialog();
    auto& box = DialogBox::Open(theDoc, "Sign In", formWidth, Modality::Modeless);
    if (!errorMessage.isEmpty())
        AddCenteredText(box, errorMessage, labelGap, fieldGap).bold = true;
    const Ref<MenuTextBox> name = AddField(box, "Username or Email", username);
    const Ref<MenuTextBox> password = AddField(box, "Password");
    password->displayAsPassword = true;
    // Captures the fields and not their text, which is read only when the button is pressed.
    ShowForm(box, "Sign In", Bind([this, name, password] { DoSignIn(name->Text(), password->Text()); }));

    // The focus goes to what is still to be typed: the name on a fresh form, the password when a
    // refused "ann" is filled in again.
    name->ActivateTextBox(/*focus=*/username.isEmpty());
    password->ActivateTextBox(/*focus=*/!username.isEmpty());
}

void QMRAccount::DoSignIn(const QString& username, const QString& password) {
    AccountAPI({.path = "User/Login",
                .body = QJsonObject{{"username", username}, {"password", password}},
                .callback = Bind([this, username] {
                    // The callback also runs after success and after a reply dealt with by an
                    // alert, such as a suspended account; the message is then empty and the form
                    // stays closed.
                    if (!apiLastErrorMessage.isEmpty())
                        SignInDialog(username, apiLastErrorMessage);
                }),
                .passBackErrors = {"validation-error", "login-failure", "too-many-ip-addresses"},
                .username = username});
}

void QMRAccount::ResetPassword() {
    theDoc.Trace();
    if (RequireService())
        ResetPasswordDialog();
}

void QMRAccount::ResetPasswordDialog() {
    theDoc.CloseDialog();
    auto& box = DialogBox::Open(theDoc, "Reset Password", formWidth, Modality::Modeless);
    const Ref<MenuTextBox> name = AddField(box, "Username or Email");
    ShowForm(box, "Reset", Bind([this, name] { DoResetPassword(name->Text()); }));
    name->ActivateTextBox();
}

void QMRAccount::DoResetPassword(const QString& username) {
    // The same words for every reply, so that nobody learns which names exist.
    const auto confirm = [this] {
        theDoc.QuickAlert("Reset Password",
                          "If the username or email address exists in our system, a password "
                          "reset link has been emailed.");
    };
    AccountAPI({.path = "User/ResetPassword",
                .body = QJsonObject{{"userMulti", username}},
                .callback = Bind(confirm)});
}

void QMRAccount::Register() {
    theDoc.Trace();
    // Asks for the website's address and not the service's, since the browser does the rest.
    if (WebLinks::RequireSite(theDoc))
        RegisterDialog();
}

void QMRAccount::RegisterDialog() {
    // Escape does not open the browser.
    DialogAlert::Ask(theDoc, "Register", "Please register your account on the Quillmoor website.",
                     {"Register..."}, Bind([this](int) { WebLinks::OpenSitePage(theDoc, "/register.html"); }),
                     AlertSize::Large)
        .Box()
        .escapeCloses = true;
}
