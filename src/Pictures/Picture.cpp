/*
 * Turns a picture's pixels into base64 text and carries that text to and from XML. Only the text
 * is saved, so a new picture needs CheckIn before WrapAsXML; after UnwrapXML the caller has to
 * decode it into bitmapData.
 */
#include "Pictures/Picture.h"

#include "Platform/ImageCodec.h"

namespace {

constexpr int jpegQuality = 60;
constexpr int samplesPerSide = 10;

/// Judges by about a hundred pixels.
bool LooksTransparent(const QImage& image) {
    // A width of 640 gives steps of 64 and ten samples. A width of 7 would give a step of 0 and an
    // endless loop, hence the minimum of 1.
    const int stepX = std::max(1, image.width() / samplesPerSide);
    const int stepY = std::max(1, image.height() / samplesPerSide);
    for (int y = 0; y < image.height(); y += stepY) {
        for (int x = 0; x < image.width(); x += stepX) {
            if (qAlpha(image.pixel(x, y)) < 255)
                return true;
        }
    }
    return false;
}

} // namespace

void Picture::CheckIn() {
    const QByteArray file = LooksTransparent(bitmapData) ? ImageCodec::EncodePNG(bitmapData)
                                                         : ImageCodec::EncodeJPEG(bitmapData, jpegQuality);
    base64Data = file.toBase64();
}

XmlNode Picture::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild("Picture");
    element.Add("uniqueID", uniqueID);
    element.Add("base64Data", base64Data);
    return element;
}

void Picture::UnwrapXML(XmlNode element) {
    uniqueID = element.Child("uniqueID").Text();
    base64Data = element.Child("base64Data").Utf8();
}
