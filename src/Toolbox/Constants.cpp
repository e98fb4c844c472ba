#include "Toolbox/Constants.h"

#include "Platform/Settings.h"

namespace {

QString Below(const QString& base, const char* path) {
    return base.isEmpty() ? QString() : base + path;
}

} // namespace

Constants::Constants(const Settings& settings)
    : apiBaseUrl(settings.apiBaseUrl),
      wwwBaseUrl(settings.wwwBaseUrl),
      accountRoot(Below(apiBaseUrl, "/api/account/v1/")),
      syncRoot(Below(apiBaseUrl, "/api/pvsync/v1/")),
      feedsRoot(Below(apiBaseUrl, "/api/feeds/v1/")) {}
