#include "Core/SystemName.h"

#include "Core/Document.h"

namespace {

QString NameOf(MobileOS system) {
    switch (system) {
    case MobileOS::IOS: return "IOS";
    case MobileOS::Android: return "ANDROID";
    case MobileOS::BB: return "BB";
    case MobileOS::None: break;
    }
    return {};
}

QString NameOf(DesktopOS system) {
    switch (system) {
    case DesktopOS::Windows: return "WINDOWS";
    case DesktopOS::MacOSX: return "MACOSX";
    case DesktopOS::None: break;
    }
    return {};
}

} // namespace

QString SystemName(const Document& theDoc) {
    return theDoc.desktopVersion ? NameOf(theDoc.desktopOS) : NameOf(theDoc.mobileOS);
}
