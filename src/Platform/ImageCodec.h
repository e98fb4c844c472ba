#pragma once

#include <QImage>

/// PNG and JPEG. These functions keep no state, so a worker may call them.
namespace ImageCodec {

struct DecodeOptions {
    /// A larger picture is reduced to `WithLongSide` of this; 0 keeps every size.
    int longestSide = 0;
    /// Turns a photo as its EXIF orientation says.
    bool upright = false;
};

struct Decoded {
    /// In sRGB and in a format that paints fast. Null on failure.
    QImage image;
    /// Why it failed, in words for the user.
    QString error;
};

/// Recognises the format from the content. A picture too large to hold in memory is refused.
Decoded Decode(const QByteArray& bytes, const DecodeOptions& options = {});
Decoded DecodeFile(const QString& path, const DecodeOptions& options = {});
/// The size that a PNG or JPEG file declares, read from its header alone; invalid for anything else.
QSize SizeOf(const QByteArray& bytes);

QByteArray EncodePNG(const QImage& image);
/// The quality runs from 1 to 100. What is transparent comes out white.
QByteArray EncodeJPEG(const QImage& image, int quality);

/// The size of the same proportions whose long side is exactly `side`. The short side is cut to a whole
/// number, and is at least 1.
QSize WithLongSide(QSize size, int side);

} // namespace ImageCodec
