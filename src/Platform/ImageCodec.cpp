/*
 * Decodes and encodes pictures in memory. Both decoding functions only supply a device to Read,
 * which checks the format, then the declared size, and only then decodes, reduces and converts the
 * colours. WithLongSide sets the size both for the JPEG decoder and for the final reduction, so
 * the two agree.
 */
#include "Platform/ImageCodec.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace ImageCodec {

namespace {

/// Above the largest phone sensors. Qt limits the bitmap that it allocates, but not what the JPEG library
/// takes for a progressive file.
constexpr qint64 mostPixels = 256'000'000;

Decoded Failure(const QString& reason) {
    return {.error = "Image error: " + reason};
}

// A null image stays null, which Read checks afterwards. With a pixel ratio other than 1 the
// painter would draw the picture at a different size than its pixels.
QImage ForPainting(QImage image) {
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

/// Phones take their photos in a wider colour space, which the painter would ignore.
QImage InSRgb(QImage image) {
    // A picture without a colour space is taken as sRGB already.
    if (image.colorSpace().isValid())
        image.convertToColorSpace(QColorSpace::SRgb);
    image.setColorSpace({});
    return image;
}

Decoded Read(QIODevice& source, const DecodeOptions& options) {
    if (!source.open(QIODevice::ReadOnly))
        return Failure(source.errorString());
    const QByteArray format = QImageReader::imageFormat(&source);
    if (format != "jpeg" && format != "png")
        return Failure("This is not a JPG or PNG image.");

    QImageReader reader(&source, format);
    const QSize size = reader.size();
    // The product needs 64 bits: 50000 x 50000 overflows an int. An unknown size is -1 x -1, whose
    // product 1 passes and leaves the verdict to the read below.
    if (qint64(size.width()) * size.height() > mostPixels)
        return Failure("The image is too large.");

    const bool reduce =
        options.longestSide > 0 && std::max(size.width(), size.height()) > options.longestSide;
    // A JPEG can be decoded at a fraction of its size, and so never takes its full memory.
    if (reduce && format == "jpeg")
        reader.setScaledSize(WithLongSide(size, options.longestSide));
    reader.setAutoTransform(options.upright);

    QImage image = ForPainting(reader.read());
    if (image.isNull())
        return Failure("The image is damaged or too large.");
    // Measures the decoded image anew, since turning it upright may have swapped its sides. With a
    // limit of 1000, a 4000 x 3000 JPEG is decoded as 1000 x 750, may be turned to 750 x 1000, and
    // keeps that size here. A PNG arrives in full size and shrinks only now.
    if (reduce) {
        image = image.scaled(WithLongSide(image.size(), options.longestSide), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    }
    return {.image = InSRgb(std::move(image))};
}

// A quality of -1 leaves the choice to Qt. A null image gives no bytes.
QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
    QBuffer encoded;
    image.save(&encoded, format, quality);
    return encoded.data();
}

QImage OnWhite(const QImage& image) {
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary, so painting has ended before the image is returned.
    QPainter(&opaque).drawImage(opaque.rect(), image);
    return opaque;
}

} // namespace

Decoded Decode(const QByteArray& bytes, const DecodeOptions& options) {
    QBuffer source;
    source.setData(bytes);
    return Read(source, options);
}

Decoded DecodeFile(const QString& path, const DecodeOptions& options) {
    QFile source(path);
    return Read(source, options);
}

// The size is that of the stored pixels, before any EXIF turn.
QSize SizeOf(const QByteArray& bytes) {
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&source);
    if (format != "jpeg" && format != "png")
        return {};
    return QImageReader(&source, format).size();
}

QByteArray EncodePNG(const QImage& image) {
    return Encode(image, "png");
}

QByteArray EncodeJPEG(const QImage& image, int quality) {
    return Encode(image.hasAlphaChannel() ? OnWhite(image) : image, "jpeg", quality);
}

// Also enlarges: 100 x 50 with a side of 200 gives 200 x 100. For 4000 x 3 and 1000 the short side
// would be 0 and becomes 1. The 1 in the maximum prevents a division by zero for an empty size.
QSize WithLongSide(QSize size, int side) {
    const qint64 longSide = std::max({size.width(), size.height(), 1});
    const auto scaled = [&](qint64 length) { return std::max(1, int(length * side / longSide)); };
    return {scaled(size.width()), scaled(size.height())};
}

} // namespace ImageCodec
