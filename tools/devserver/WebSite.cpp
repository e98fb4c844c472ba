#include "devserver/WebSite.h"

#include "devserver/AccountService.h"

namespace Dev {
namespace {

/// The vendors and their models are made up.
constexpr auto cameraFormats = R"json({"cameraFormats": {
  "vendors": [
    {"id": 1, "name": "Film"},
    {"id": 2, "name": "Larkspur"},
    {"id": 3, "name": "Tolliver Optical"}
  ],
  "cameras": [
    {"vendor": 1, "camera": "Super16", "width": 12.52, "height": 7.41},
    {"vendor": 1, "camera": "Super35", "width": 24.89, "height": 18.66},
    {"vendor": 1, "camera": "65mm", "width": 52.48, "height": 23.01},
    {"vendor": 2, "camera": "Field 4K", "width": 23.76, "height": 13.37},
    {"vendor": 2, "camera": "Studio LF", "width": 36, "height": 24},
    {"vendor": 3, "camera": "Wren", "width": 17.3, "height": 13}
  ],
  "aspectRatios": [
    {"name": "Full Sensor", "width": -1, "height": 1, "sequence": 1},
    {"name": "TV Standard", "width": 4, "height": 3, "sequence": 2},
    {"name": "TV Widescreen", "width": 16, "height": 9, "sequence": 3},
    {"name": "Cinema Flat", "width": 1.85, "height": 1, "sequence": 4},
    {"name": "Cinema Scope", "width": 2.39, "height": 1, "sequence": 5}
  ]
}})json";

constexpr auto registrationForm = R"(<form method="post">
<p><label>Username<br><input name="username" required></label>
<p><label>Password<br><input name="password" type="password" required></label>
<p><label>First name<br><input name="firstName" required></label>
<p><label>Last name<br><input name="lastName" required></label>
<p><label>Email<br><input name="email" type="email"></label>
<p><button>Register</button>
</form>)";

struct StaticPage {
    const char* path;
    const char* title;
    const char* html;
};

constexpr StaticPage staticPages[] = {
    {"/register.html", "Register", registrationForm},
    {"/plotvane-sync.html", "Share Folders", "Start the development server with --share to share a folder."},
    {"/plotvane-download.html", "Download", "The development server has nothing to download."},
    {"/plotvane-videos.html", "Tutorial Videos", "The development server has no videos."},
};

Reply Page(const QByteArray& title, const QByteArray& html, int status = 200) {
    return {.status = status,
            .body = "<!doctype html><title>" + title + "</title><h1>" + title + "</h1>" + html,
            .contentType = "text/html; charset=utf-8"};
}

} // namespace

WebSite::WebSite(AccountService& accounts) : version(PLOTVANE_VERSION), accounts(accounts) {}

std::optional<Reply> WebSite::Handle(const Request& request) {
    const QString line = request.Line();
    if (line == "GET /api/feeds/v1/Plotvane/CameraFormats")
        return Reply{.body = cameraFormats, .contentType = "application/json"};
    if (line == "POST /api/feeds/v1/Telemetry/SimpleCrashReport")
        return Receive(request.Json().value("submitMagic").toString());
    if (line == "POST /publicwebservices/apperror.php" || line == "POST /publicwebservices/scenerecovery.php")
        return Receive(request.Form().value("submitmagic"));
    if (line == "GET /pvversion.html" || line == "GET /pvversionios.html")
        return Reply{.body = version.toUtf8()};
    if (line == "GET /pvalert.html")
        return Reply{.body = alertPage.toUtf8()};
    if (line == "POST /register.html")
        return Register(request.Form());
    for (const StaticPage& page : staticPages) {
        if (request.method == "GET" && request.path == page.path)
            return Page(page.title, page.html);
    }
    return std::nullopt;
}

Reply WebSite::Receive(const QString& magic) const {
    if (magic.isEmpty() || (!submitMagic.isEmpty() && magic != submitMagic))
        return Reply::Error("unknown-sender", "The report does not come from a known program.", 403);
    return Reply::Json({});
}

Reply WebSite::Register(const Fields& form) {
    if (!accounts.Add(
            {form["username"], form["password"], form["firstName"], form["lastName"], form["email"]}))
        return Page("Not Registered", "The name or address is taken, or a field is empty.", 400);
    return Page("Registered", "You can now sign in from Plotvane.");
}

} // namespace Dev
