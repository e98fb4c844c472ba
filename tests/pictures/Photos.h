#pragma once

#include "Platform/ImageCodec.h"

#include <QPainter>

/// Blue, with a red top-left quarter that shows how it was turned.
inline QImage MarkedImage(QSize size, QColor ground = Qt::blue) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter(&image).fillRect(QRect({}, size / 2), Qt::red);
    return image;
}

/// A marked JPEG file with that EXIF orientation.
inline QByteArray PhotoFile(QSize size, char orientation = 1) {
    const QByteArray exif =
        QByteArray::fromHex("ffe1 0022 457869660000 4d4d002a00000008 0001 0112 0003 00000001 00") +
        orientation + QByteArray(6, '\0');
    return ImageCodec::EncodeJPEG(MarkedImage(size), 90).insert(2, exif);
}

/// Such as "top left".
inline QString MarkedCorner(const QImage& image) {
    QStringList corners;
    for (const int row : {1, 3}) {
        for (const int column : {1, 3}) {
            const QRgb color = image.pixel(image.width() * column / 4, image.height() * row / 4);
            if (qRed(color) > 200 && qBlue(color) < 60)
                corners << QString(row == 1 ? "top " : "bottom ") + (column == 1 ? "left" : "right");
        }
    }
    return corners.join(", ");
}
