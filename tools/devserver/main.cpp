/*
 * Runs a local development server from the command line and prints each exchange it reports.
 * Options are parsed first, then the server is built with its port and the Print callback, then
 * Configure applies accounts, shares, version, alerts and faults. The address goes to standard
 * output before the event loop starts. Bad option values throw from the small parsing helpers, and
 * main's handler turns them into a message and a failing exit code.
 */
#include "devserver/DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

// Kept as text because the option parser takes its default as a string, so the default passes
// through ReadPort like a typed value.
constexpr auto defaultPort = "8750";
constexpr int maxPort = 65535;

/// Shows what a developer wants to see: never a password, a token or a scene.
void Print(const Dev::Request& request, const Dev::Reply& reply) {
    std::cout << reply.status << ' ' << request.Line().toStdString() << std::endl;
    // The path's ending decides how the body is read: JSON for "CrashReport", a form for ".php".
    // Bodies of other requests are not looked at, which keeps their contents off the console.
    const QString report = request.path.endsWith("CrashReport") ? request.Json().value("report").toString()
                           : request.path.endsWith(".php")      ? request.Form().value("report")
                                                                : QString();
    if (!report.isEmpty())
        std::cout << report.toStdString() << std::endl;
}

struct FaultKind {
    const char* name;
    Dev::Fault fault;
    /// The requests that it meets unless the option names others.
    const char* pattern;
};

constexpr FaultKind faultKinds[] = {
    {"fail", Dev::Fault::Fail, ""},
    {"cut", Dev::Fault::Cut, "/files/"},
    {"lose-reply", Dev::Fault::LoseReply, "/files/"},
    {"reset", Dev::Fault::Reset, "DeleteFiles"},
    {"stall", Dev::Fault::Stall, "PUT /files/"},
    {"hold-listing", Dev::Fault::HoldListing, "GetDirectoryListing"},
    {"forget-files", Dev::Fault::ForgetFiles, "GetDirectoryListing"},
    {"forget-session", Dev::Fault::ForgetSession, "GetDirectoryListing"},
    {"no-user-key", Dev::Fault::NoUserKey, "User/Login"},
};

/// "kind[:pattern[:times]]", where times is a number or "always".
void AddFault(DevServer& server, const QString& text) {
    const QString name = text.section(':', 0, 0);
    const auto kind =
        std::ranges::find_if(faultKinds, [&](const FaultKind& kind) { return name == kind.name; });
    if (kind == std::end(faultKinds))
        throw std::invalid_argument("Not a fault: " + name.toStdString());
    const QString pattern = text.section(':', 1, 1);
    const QString times = text.section(':', 2, 2);
    // Starts true when no count was given, since toInt is then not called to set it. For "always"
    // it stays false, hence the second test below.
    bool isNumber = times.isEmpty();
    const int count = times == "always" ? DevServer::always : times.isEmpty() ? 1 : times.toInt(&isNumber);
    if (!isNumber && times != "always")
        throw std::invalid_argument("Not a number of times: " + times.toStdString());
    // An empty pattern falls back to the kind's own: "cut::3" gives the pattern "/files/" and a
    // count of 3, while plain "cut" gives the same pattern once.
    server.Inject(kind->fault, pattern.isEmpty() ? kind->pattern : pattern, count);
}

// Zero passes, as it asks for a free port; "70000" parses as a number but fails the range check.
int ReadPort(const QString& text) {
    bool isNumber = false;
    const int port = text.toInt(&isNumber);
    if (!isNumber || port < 0 || port > maxPort)
        throw std::invalid_argument("Not a port: " + text.toStdString());
    return port;
}

// The bytes are decoded as UTF-8 on conversion to QString.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString());
    return file.readAll();
}

void Configure(DevServer& server, const QCommandLineParser& options) {
    for (const QString& user : options.values("user")) {
        const QString name = user.section(':', 0, 0);
        // Everything after the first colon is the password, so "ann:a:b" has the password "a:b".
        server.AddAccount({.username = name, .password = user.section(':', 1), .firstName = name});
    }
    // Owner is the first part and guest the last, so a folder may contain colons: "ann:x:y:bob"
    // shares "x:y".
    for (const QString& share : options.values("share"))
        server.ShareFolder(share.section(':', 0, 0), share.section(':', 1, -2), share.section(':', -1));
    if (options.isSet("shares-under"))
        server.ListSharesUnder(options.value("shares-under"));
    if (options.isSet("latest"))
        server.SetVersion(options.value("latest"));
    if (options.isSet("alerts"))
        server.SetAlertPage(ReadText(options.value("alerts")));
    for (const QString& fault : options.values("fault"))
        AddFault(server, fault);
}

} // namespace

// The function-level try also covers construction of the server; its locals are already destroyed
// when the handler runs.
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
        {"shares-under", "Lists shares under this folder, then the owner's key, not at the top.", "folder"},
        {"latest", "The version that the update check is told.", "x.y.z"},
        {"alerts", "A file to serve as the developer-alert page.", "file"},
        {"fault",
         "Makes requests whose line contains the pattern misbehave, once or so many times. Kinds: fail, cut, "
         "lose-reply, reset, stall (until the server ends), hold-listing, forget-files, forget-session, "
         "no-user-key. May be repeated.",
         "kind[:pattern[:times]]"},
    });
    options.process(application);

    DevServer server(ReadPort(options.value("port")), Print);
    Configure(server, options);
    // Asked of the server, because with port 0 the option does not tell which port was taken.
    const std::string url = server.Url().toStdString();
    // The closing endl flushes, so the lines appear before exec blocks, even when output is piped.
    std::cout << "Put these lines into settings.ini in Plotvane's settings folder:\n\n"
              << "apiBaseUrl=" << url << "\nwwwBaseUrl=" << url << '\n'
              << std::endl;
    return QCoreApplication::exec();
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
