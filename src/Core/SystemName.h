#pragma once

#include <QString>

class Document;

/// The system as support knows it: "IOS", "ANDROID", "BB", "WINDOWS", "MACOSX", or "" for any other.
QString SystemName(const Document& theDoc);
