/*
 * Opens the web site or a support mail through the host, but first checks that the address is
 * filled in and otherwise shows an alert that names the setting.
 */
#include "Core/WebLinks.h"

#include "Core/Document.h"
#include "Platform/Host.h"
#include "Platform/Settings.h"
#include "Toolbox/Constants.h"

bool WebLinks::RequireAddress(Document& theDoc, const QString& address, const QString& key) {
    if (address.isEmpty())
        theDoc.QuickAlert("No Address", theDoc.settings->MissingAddressText(key));
    return !address.isEmpty();
}

bool WebLinks::RequireSite(Document& theDoc) {
    return RequireAddress(theDoc, theDoc.constants->wwwBaseUrl, "wwwBaseUrl");
}

void WebLinks::OpenSitePage(Document& theDoc, const QString& path) {
    // The two parts are joined as they stand, so the path has to bring its own leading slash.
    if (RequireSite(theDoc))
        theDoc.host.OpenUrl(QUrl(theDoc.constants->wwwBaseUrl + path));
}

void WebLinks::OpenSupportMail(Document& theDoc, const QString& subject) {
    const QString& address = theDoc.settings->supportEmail;
    if (RequireAddress(theDoc, address, "supportEmail")) {
        // Encoding keeps the subject in one field: "A & B" becomes "A%20%26%20B", where a bare "&"
        // would start another field.
        theDoc.host.OpenUrl(QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@") +
                                              "?subject=" + QUrl::toPercentEncoding(subject)));
    }
}
