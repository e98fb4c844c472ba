#include "Core/SceneLimits.h"

#include "Core/Document.h"
#include "Dialog/AlertFlash.h"
#include "Platform/AllCores.h"
#include "Platform/ImageCodec.h"
#include "Platform/TextField.h"

namespace SceneLimits {

static_assert(TextField::mostBytes <= textLength, "a typed or pasted text must stay openable");

namespace {

constexpr auto snapshotElement = namedSnapshots.element;
/// Layout units, as wide as the other refusals.
constexpr double reachedToastWidth = 350;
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

std::optional<QString> ExcessOf(const XmlNode::Extent& extent) {
    const std::string_view name = extent.element.Name();
    const bool isPicture = name == pictureDataElement;
    const qsizetype most = isPicture ? pictureData : textLength;
    if (extent.textSize > most)
        return TooMany(isPicture ? "characters in a picture" : "characters in a text", extent.textSize, most);
    if (const ListLimit* limit = LimitFor(name); limit && extent.children > limit->most)
        return TooMany(limit->what, extent.children, limit->most);
    return std::nullopt;
}

/// A piece of the walk over the file: one element alone, or one with everything below it.
struct Stretch {
    XmlNode element;
    bool alone = false;
};

std::optional<QString> ExcessIn(const Stretch& stretch, qsizetype* children = nullptr) {
    std::optional<QString> excess;
    stretch.element.EachExtent([&](const XmlNode::Extent& extent) {
        excess = ExcessOf(extent);
        if (children)
            *children = extent.children;
        return !excess && !stretch.alone;
    });
    return excess;
}

/// The long lists of a scene, the objects of its states, stand this deep, and their elements are walked on
/// all cores. Below that, nothing is split; nor is a list longer than any that a scene may hold.
constexpr int deepestSplit = 2;
constexpr qsizetype longestSplit = 100'000;
constexpr std::size_t stretchesPerPart = 32;

/// Appends the stretches that together visit the element and everything below it in document order.
void Split(XmlNode element, int depth, std::vector<Stretch>& stretches) {
    qsizetype children = 0;
    if (depth <= deepestSplit)
        ExcessIn({element, true}, &children);
    if (children == 0 || children > longestSplit) {
        stretches.push_back({element});
        return;
    }
    stretches.push_back({element, true});
    for (const XmlNode child : element.Children())
        Split(child, depth + 1, stretches);
}

/// Every element and its text. The walk copies nothing and, over a long list, runs on all cores, which only
/// read the parsed file; the excess named is still the first in the file.
std::optional<QString> FindLongListOrText(XmlNode root) {
    std::vector<Stretch> stretches;
    Split(root, 0, stretches);
    std::vector<std::optional<QString>> found(stretches.size());
    const std::size_t parts = (stretches.size() + stretchesPerPart - 1) / stretchesPerPart;
    AllCores::Run(parts, [&](std::size_t part) {
        const std::size_t last = std::min(stretches.size(), (part + 1) * stretchesPerPart);
        for (std::size_t index = part * stretchesPerPart; index < last; ++index) {
            found[index] = ExcessIn(stretches[index]);
            // What comes after an excess in the same part cannot be the first.
            if (found[index])
                break;
        }
    });
    for (std::optional<QString>& excess : found) {
        if (excess)
            return std::move(excess);
    }
    return std::nullopt;
}

/// How many bytes a PNG's or JPEG's header takes, read from its first `bytes`: through the chunk that
/// starts the PNG's image data, or through the segment that starts the JPEG's scan; none for anything
/// else, whose first bytes already say that it is neither. No value while `bytes` ends before that;
/// `known` is false for a header that cannot be walked.
struct HeaderLength {
    bool known = true;
    std::optional<qsizetype> length;
};

HeaderLength HeaderLengthOf(const QByteArray& bytes) {
    const auto byte = [&bytes](qsizetype at) { return static_cast<quint8>(bytes.at(at)); };
    const auto bigEndian = [&](qsizetype at, int count) {
        qint64 value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | byte(at + i);
        return value;
    };
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) {
        for (qint64 at = 8; at + 8 <= bytes.size();) {
            if (bytes.sliced(at + 4, 4) == "IDAT")
                return {.length = at + 8};
            at += 12 + bigEndian(at, 4);
        }
        return {};
    }
    if (bytes.startsWith("\xff\xd8")) {
        for (qint64 at = 2; at + 4 <= bytes.size();) {
            if (byte(at) != 0xff)
                return {.known = false};
            const quint8 marker = byte(at + 1);
            // Fill bytes, and markers that stand alone.
            if (marker == 0xff || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
                at += marker == 0xff ? 1 : 2;
                continue;
            }
            const qint64 next = at + 2 + bigEndian(at + 2, 2);
            if (marker == 0xda)
                return {.length = next};
            at = next;
        }
        return {};
    }
    return {.length = 0};
}

/// The picture's first bytes, enough for its header. A picture may be megabytes long, and only these are
/// decoded from its Base64; one whose header cannot be walked is decoded whole.
QByteArray PictureHeader(std::string_view base64) {
    const auto size = static_cast<qsizetype>(base64.size());
    for (qsizetype prefix = 4096; prefix < size; prefix *= 8) {
        QByteArray head = QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), prefix));
        const HeaderLength header = HeaderLengthOf(head);
        if (!header.known)
            break;
        if (header.length && *header.length <= head.size())
            return head;
    }
    return QByteArray::fromBase64(QByteArray::fromRawData(base64.data(), size));
}

/// Pictures are decoded after the load, so their headers tell what they would take.
std::optional<QString> FindLargePicture(XmlNode root) {
    qint64 total = 0;
    for (const XmlNode picture : root.Child("Pictures").Children()) {
        const QSize size = ImageCodec::SizeOf(PictureHeader(picture.Child(pictureDataElement).View()));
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

QString Reached(const ListLimit& limit) {
    return QString("At most %1 %2").arg(limit.most).arg(limit.what);
}

bool Admits(Document& theDoc, const ListLimit& limit, qsizetype held, qsizetype adding) {
    if (held + adding <= limit.most)
        return true;
    theDoc.alertFlash->FlashText(Reached(limit), ToastStyle::Big, reachedToastWidth);
    return false;
}

std::optional<QString> FindExcess(XmlNode root) {
    if (const qsizetype count = std::ssize(root.Children(snapshotElement)); count > snapshots)
        return TooMany("named snapshots", count, snapshots);
    if (auto excess = FindLongListOrText(root))
        return excess;
    return FindLargePicture(root);
}

} // namespace SceneLimits
