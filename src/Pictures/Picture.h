#pragma once

#include "Platform/XmlNode.h"

#include <QImage>

/// One image of a scene, stored once and named by its id.
struct Picture {
    /// Encodes `bitmapData` into `base64Data`: as PNG where it has transparency, else as JPEG.
    void CheckIn();
    /// The stored PNG or JPEG file; empty for the placeholder.
    QByteArray LoadBase64ToByteArray() const { return QByteArray::fromBase64(base64Data); }

    XmlNode WrapAsXML(XmlNode parent) const;
    void UnwrapXML(XmlNode element);

    QString uniqueID;
    QByteArray base64Data;
    /// Null until it was decoded, and for good when that failed.
    QImage bitmapData;
};
