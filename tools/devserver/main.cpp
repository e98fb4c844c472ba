#include "devserver/DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <stdexcept>

namespace {

constexpr auto defaultPort = "8750";
constexpr int maxPort = 65535;

/// Shows what a developer wants to see: never a password, a token or a scene.
void Print(const Dev::Request& request, const Dev::Reply& reply) {
    std::cout << reply.status << ' ' << request.Line().toStdString() << std::endl;
    const QString report = request.path.endsWith("CrashReport") ? request.Json().value("report").toString()
                           : request.path.endsWith(".php")      ? request.Form().value("report")
                                                                : QString();
    if (!report.isEmpty())
        std::cout << report.toStdString() << std::endl;
}

int ReadPort(const QString& text) {
    bool isNumber = false;
    const int port = text.toInt(&isNumber);
    if (!isNumber || port < 0 || port > maxPort)
        throw std::invalid_argument("Not a port: " + text.toStdString());
    return port;
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString());
    return file.readAll();
}

void Configure(DevServer& server, const QCommandLineParser& options) {
    for (const QString& user : options.values("user")) {
        const QString name = user.section(':', 0, 0);
        server.AddAccount({.username = name, .password = user.section(':', 1), .firstName = name});
    }
    for (const QString& share : options.values("share"))
        server.ShareFolder(share.section(':', 0, 0), share.section(':', 1, -2), share.section(':', -1));
    if (options.isSet("latest"))
        server.SetVersion(options.value("latest"));
    if (options.isSet("alerts"))
        server.SetAlertPage(ReadText(options.value("alerts")));
}

} // namespace

int main(int argc, char** argv) try {
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("A stand-in for Plotvane's web services. It listens on this machine "
                                      "only and forgets everything when it ends.");
    options.addHelpOption();
    options.addOptions({
        {"port", QString("The port to listen on (%1); 0 takes a free one.").arg(defaultPort), "number",
         defaultPort},
        {"user", "Adds an account. May be repeated.", "name:password"},
        {"share", "Shares a folder between two accounts. May be repeated.", "owner:folder:guest"},
        {"latest", "The version that the update check is told.", "x.y.z"},
        {"alerts", "A file to serve as the developer-alert page.", "file"},
    });
    options.process(application);

    DevServer server(ReadPort(options.value("port")), Print);
    Configure(server, options);
    const std::string url = server.Url().toStdString();
    std::cout << "Put these lines into settings.ini in Plotvane's settings folder:\n\n"
              << "apiBaseUrl=" << url << "\nwwwBaseUrl=" << url << '\n'
              << std::endl;
    return QCoreApplication::exec();
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
