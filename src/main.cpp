/*
 * Starts the program, unless the claim on the single instance reports that the files were handed
 * over, in which case it ends at once with success.
 */
#include "Core/MainMobile.h"
#include "Platform/DesktopHost.h"
#include "Platform/GuiApplication.h"
#include "Platform/SingleInstance.h"
#include "Platform/Window.h"

#include <cstdlib>

int main(int argc, char** argv) {
    const GuiApplication application(argc, argv);
    const QStringList files = application.FileArguments();

    SingleInstance instance(DesktopHost::StandardFolders().settings);
    const SingleInstance::Outcome claim = instance.Claim(files);
    if (claim == SingleInstance::Outcome::HandedOver)
        return EXIT_SUCCESS;

    DesktopHost host(
        {.shared = claim == SingleInstance::Outcome::Shared, .lockTrouble = instance.LockTrouble()});
    MainMobile program(host);
    host.RequestOpen(files);
    // Later requests take the same path as the files of this start, with the window raised first.
    instance.OnRequest(host.guard, host.Bind([&host](const QStringList& paths) {
        host.GetWindow().Raise();
        host.RequestOpen(paths);
    }));
    return host.Run(program.Bind([&program] { program.ApplicationComplete(); }));
}
