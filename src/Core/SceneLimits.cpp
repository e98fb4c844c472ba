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
