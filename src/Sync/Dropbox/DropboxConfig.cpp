/*
 * Fills the configuration from the settings, while the API version and the port keep their
 * defaults.
 */
#include "Sync/Dropbox/DropboxConfig.h"

#include "Platform/Settings.h"

// The settings hold what belongs to the app; the token and the locale come from the caller.
DropboxConfig::DropboxConfig(const Settings& settings, QString accessCode, QString locale)
    : accessCode(std::move(accessCode)),
      consumerKey(settings.dropboxAppKey),
      consumerSecret(settings.dropboxAppSecret),
      locale(std::move(locale)),
      server(settings.dropboxApiHost),
      contentServer(settings.dropboxContentHost),
      v2Server(settings.dropboxApiV2Host),
      authorizationUrl(settings.dropboxAuthorizeUrl),
      retrieveUrl(settings.dropboxRetrieveUrl) {}
