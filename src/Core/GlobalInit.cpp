/*
 * Starts the program in two stages. Init creates the document and asks for permissions, and the
 * answer's callback runs InitContinued, which sets up the crash handler and then the document.
 */
#include "Core/GlobalInit.h"

#include "Core/Document.h"
#include "Core/GlobalError.h"
#include "Pictures/Permissions.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/Window.h"

GlobalInit::GlobalInit(Host& host) : host(host) {}

GlobalInit::~GlobalInit() = default;

void GlobalInit::Init() {
    host.GetStage().SetBackground(Qt::white);
    theDoc = std::make_unique<Document>(host);
    theDoc->globalInit = this;
    if (theDoc->desktopVersion)
        host.GetWindow().Maximize();

    // Stays empty except on Android, but the check is still made, as its callback is the only way
    // on to InitContinued.
    PermissionList needed;
    if (theDoc->mobileOS == MobileOS::Android)
        needed.push_back(Permission::Storage);
    theDoc->permissions->DoPermissionCheck(
        needed, /*required=*/true,
        Bind([this](const PermissionList&, const PermissionList&) { InitContinued(); }));
}

void GlobalInit::InitContinued() {
    theError = std::make_unique<GlobalError>(*theDoc);
    theDoc->globalError = *theError;
    theError->InitErrorHandler();

    theDoc->Init();
    theDoc->Reset();
    appInitialized = true;
    // Comes last, because AppInvokeByFile hands its first path to a document that must be
    // initialized.
    host.SetOpenRequestHandler(Bind([this](const QStringList& paths) { AppInvokeByFile(paths); }));
}

void GlobalInit::AppInvokeByFile(const QStringList& paths) {
    theDoc->Trace();
    if (paths.isEmpty())
        return;
    theDoc->cancelLoadInitialDocument = true;
    theDoc->InvokeHandler(paths.first());
}
