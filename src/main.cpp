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
    switch (instance.Claim(files)) {
    case SingleInstance::Outcome::First: break;
    case SingleInstance::Outcome::HandedOver: return EXIT_SUCCESS;
    case SingleInstance::Outcome::Unreachable:
        qCritical("Plotvane is already running, but does not answer.");
        return EXIT_FAILURE;
    }

    DesktopHost host;
    MainMobile program(host);
    host.RequestOpen(files);
    instance.OnRequest(host.guard, host.Bind([&host](const QStringList& paths) {
        host.GetWindow().Raise();
        host.RequestOpen(paths);
    }));
    return host.Run(program.Bind([&program] { program.ApplicationComplete(); }));
}
