#include "Core/SceneLimits.h"

#include "Platform/ImageCodec.h"
#include "Platform/TextField.h"

namespace SceneLimits {

static_assert(3 * TextField::mostCharacters <= textLength, "a typed or pasted text must stay openable");

namespace {

constexpr auto snapshotElement = "Snapshot";
constexpr auto pictureDataElement = "base64Data";

QString TooMany(const char* what, qsizetype count, qsizetype most) {
    return QString("Too many %1 (%2, at most %3)").arg(what).arg(count).arg(most);
}

const ListLimit* LimitFor(std::string_view element) {
    for (const ListLimit& limit : lists) {
        // The first letter spares nearly every element the comparison.
        if (!element.empty() && element.front() == *limit.element && element == limit.element)
            return &limit;
    }
    return nullptr;
}

/// Every element and its text, in one walk that copies nothing.
std::optional<QString> FindLongListOrText(XmlNode root) {
    std::optional<QString> excess;
    root.EachExtent([&excess](const XmlNode::Extent& extent) {
        const std::string_view name = extent.element.Name();
        const bool isPicture = name == pictureDataElement;
        const qsizetype most = isPicture ? pictureData : textLength;
        if (extent.textSize > most)
            excess = TooMany(isPicture ? "characters in a picture" : "characters in a text", extent.textSize,
                             most);
        else if (const ListLimit* limit = LimitFor(name); limit && extent.children > limit->most)
            excess = TooMany(limit->what, extent.children, limit->most);
        return !excess;
    });
    return excess;
}

/// Pictures are decoded after the load, so their headers tell what they would take.
std::optional<QString> FindLargePicture(XmlNode root) {
    qint64 total = 0;
    for (const XmlNode picture : root.Child("Pictures").Children()) {
        const QSize size =
            ImageCodec::SizeOf(QByteArray::fromBase64(picture.Child(pictureDataElement).Utf8()));
        if (!size.isValid())
            continue;
        const qint64 pixels = qint64(size.width()) * size.height();
        if (pixels > picturePixels)
            return TooMany("pixels in a picture", pixels, picturePixels);
        total += pixels;
        if (total > scenePixels)
            return TooMany("pixels in the pictures of a scene", total, scenePixels);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> FindExcess(XmlNode root) {
    if (const qsizetype count = std::ssize(root.Children(snapshotElement)); count > snapshots)
        return TooMany("named snapshots", count, snapshots);
    if (auto excess = FindLongListOrText(root))
        return excess;
    return FindLargePicture(root);
}

} // namespace SceneLimits
