#pragma once

#include <QString>

class Document;

/// The ways out to the maker's addresses, any of which may be left empty in settings.ini.
namespace WebLinks {

/// False, after telling the user to fill in the setting `key`, when `address` is empty.
bool RequireAddress(Document& theDoc, const QString& address, const QString& key);
/// The same for the address of the web site.
bool RequireSite(Document& theDoc);

/// Shows a page of the web site, such as "/register.html", in the system's browser.
void OpenSitePage(Document& theDoc, const QString& path);
/// Starts a mail to support in the system's mail program.
void OpenSupportMail(Document& theDoc, const QString& subject);

} // namespace WebLinks
