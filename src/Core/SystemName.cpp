/*
 * Picks the name from the mobile system or, in the desktop version, from the desktop system and
 * the name that the host reports.
 */
#include "Core/SystemName.h"

#include "Core/Document.h"
#include "Platform/Host.h"

namespace {

QString NameOf(MobileOS system) {
    switch (system) {
    case MobileOS::IOS: return "IOS";
    case MobileOS::Android: return "ANDROID";
    case MobileOS::BB: return "BB";
    case MobileOS::None: break;
    }
    // A mobile version whose system is None ends up here, with an empty name.
    return {};
}

} // namespace

QString SystemName(const Document& theDoc) {
    if (!theDoc.desktopVersion)
        return NameOf(theDoc.mobileOS);
    if (theDoc.desktopOS == DesktopOS::MacOSX)
        return "MACOSX";
    // `desktopOS` counts every other desktop as Windows.
    return theDoc.host.System().osName.contains("Windows") ? "WINDOWS" : "";
}
