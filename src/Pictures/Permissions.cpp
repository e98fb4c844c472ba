/*
 * Works through a queue of permission requests, of which only the front one is active.
 * DoNextPermission skips what is already granted, asks the service for the next permission and
 * waits. PermissionResult goes on after a yes and opens a dialog after a no. The dialog leads back
 * to DoNextPermission or, when an optional request is cancelled, to ProcessResult, which answers
 * the request and starts the next.
 */
#include "Pictures/Permissions.h"

#include "Core/Document.h"
#include "Dialog/DialogAlert.h"
#include "Platform/Host.h"

namespace {

constexpr auto dialogTitle = "Permissions";
constexpr double openSettingsWidth = 160;

// These are positions in the button lists of both dialogs, so the order there must match.
constexpr int openSettingsButton = 0;
constexpr int tryAgainButton = 1;
constexpr int cancelButton = 2;

QString IdOf(Permission permission) {
    switch (permission) {
    case Permission::Storage: return "storage";
    case Permission::Camera: return "camera";
    case Permission::Photos: return "photos";
    }
    return {};
}

QString Explanation(const QString& need) {
    return "Plotvane requires " + need + ". Please enable it in your Settings.";
}

QString RequiredText(Permission permission) {
    const QString need =
        permission == Permission::Storage ? "file system access for basic operation" : IdOf(permission);
    return Explanation(need + ", and can't function without it");
}

QString OptionalText(Permission permission) {
    switch (permission) {
    case Permission::Camera: return Explanation("camera access for the Director's Viewfinder");
    case Permission::Photos:
        return Explanation(
            "photo album access in order to insert storyboards and custom props into your diagram");
    default: return Explanation(IdOf(permission) + ", for this operation");
    }
}

} // namespace

void Permissions::Request::GrantCurrent() {
    granted.push_back(toDo.front());
    toDo.erase(toDo.begin());
}

PermissionService& Permissions::Service() const {
    return *theDoc.host.devices.permissions;
}

void Permissions::DoPermissionCheck(const PermissionList& wanted, bool required, Answer done) {
    theDoc.Trace();
    // A desktop has no such service.
    const bool canAsk = !theDoc.desktopVersion && theDoc.host.devices.permissions;
    // Init runs once, before the first question to the service, and the flag stays unset while
    // there is no service to ask.
    if (canAsk && !std::exchange(serviceInitialized, true))
        Service().Init();
    if (!canAsk || wanted.empty()) {
        // Both lists are empty here, so a caller must test for denied permissions, not for granted
        // ones.
        done({}, {});
        return;
    }

    requests.push_back({.toDo = wanted, .required = required, .done = std::move(done)});
    // With more than one in the queue, ProcessResult of the request ahead starts this one.
    if (requests.size() == 1)
        DoNextPermission();
}

void Permissions::DoNextPermission() {
    Request& request = requests.front();
    // Try Again also comes through here, so a permission that was switched on in the settings
    // meanwhile counts without another question.
    while (!request.toDo.empty() && Service().IsGranted(request.toDo.front()))
        request.GrantCurrent();

    if (request.toDo.empty())
        ProcessResult();
    else
        Service().Request(request.toDo.front(), Bind([this](bool granted) { PermissionResult(granted); }));
}

void Permissions::PermissionResult(bool granted) {
    theDoc.Trace();
    if (!granted) {
        ExplainRefusal();
        return;
    }
    requests.front().GrantCurrent();
    DoNextPermission();
}

void Permissions::ExplainRefusal() {
    const Request& request = requests.front();
    if (request.required)
        RequiredPermissionDialog(request.toDo.front());
    else
        OptionalPermissionDialog(request.toDo.front());
}

void Permissions::RequiredPermissionDialog(Permission permission) {
    // Without a Cancel button, a required request can't end in a refusal: both answers lead to
    // another try or to this dialog again.
    DialogAlert::Ask(theDoc, dialogTitle, RequiredText(permission),
                     {{"Open Settings", openSettingsWidth}, "Try Again"},
                     Bind([this](int button) { DialogAnswered(button); }), AlertSize::Large)
        .SetCancelButton(tryAgainButton);
}

void Permissions::OptionalPermissionDialog(Permission permission) {
    DialogAlert::Ask(theDoc, dialogTitle, OptionalText(permission),
                     {{"Open Settings", openSettingsWidth}, "Try Again", "Cancel"},
                     Bind([this](int button) { DialogAnswered(button); }), AlertSize::Large)
        .SetCancelButton(cancelButton);
}

void Permissions::DialogAnswered(int button) {
    theDoc.Trace();
    switch (button) {
    case openSettingsButton:
        // The dialog waits for the user's return.
        ExplainRefusal();
        Service().OpenSettings();
        break;
    case tryAgainButton: DoNextPermission(); break;
    // Permissions behind the refused one are not asked for: cancelling at Camera in a list of
    // Camera and Photos reports both as denied.
    case cancelButton: ProcessResult(); break;
    }
}

void Permissions::ProcessResult() {
    const Request finished = std::move(requests.front());
    // Removed before the callback runs, so that a request made there finds the queue as it will
    // be.
    requests.pop_front();
    // A request that the callback makes starts by itself if no other is waiting.
    const bool anotherWaits = !requests.empty();
    finished.done(finished.granted, finished.toDo);
    if (anotherWaits)
        DoNextPermission();
}
