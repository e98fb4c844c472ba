/*
 * Changes a scene tree so that one part of it reaches up to a limit of SceneLimits or goes past
 * it, for tests of what a reader accepts and refuses. Grow picks a way at random, alters the tree
 * in place and returns a text that says what was done. The chosen way also sets `beyond`, which
 * tells the caller which side of the limit was meant; the next call overwrites it.
 */
#include "stress/Swelling.h"

#include "Core/SceneFormat.h"
#include "Core/SceneLimits.h"
#include "Platform/ImageCodec.h"

#include <QImage>

#include <array>

namespace {

/// Lists whose full length takes long to open under the sanitizers are only ever grown beyond it.
bool CheapAtItsLimit(const SceneLimits::ListLimit& limit) {
    return limit.most <= 1'000 || std::string_view(limit.element) == "ObjectEvents";
}

/// About a third of the limit's worth of real snapshots, as a user who freezes every step would have.
constexpr qsizetype snapshotBytes = 10'000'000;

// pugixml hands its output over in pieces. Adding up their sizes measures a printed node without
// keeping the text.
struct ByteCounter : pugi::xml_writer {
    void write(const void* /*data*/, size_t size) override { bytes += static_cast<qsizetype>(size); }
    qsizetype bytes = 0;
};

// The checksum that PNG uses, worked out bit by bit. `0 - (crc & 1)` is all ones if the bit
// shifted out was set and zero if not, so the polynomial is applied just in the first case.
quint32 Crc32(const char* data, qsizetype size) {
    quint32 crc = 0xFFFFFFFF;
    for (qsizetype i = 0; i < size; ++i) {
        crc ^= static_cast<quint8>(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// A small PNG whose header claims that size: what a decompression bomb looks like to a reader.
QByteArray PngClaiming(QSize size) {
    // A PNG starts with 8 bytes of signature and 4 of chunk length. The type of the header chunk
    // is at 12, width at 16, height at 20, and its checksum at 29.
    constexpr qsizetype headerData = 12;
    constexpr qsizetype headerCrc = 29;
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::white);
    QByteArray png = ImageCodec::EncodePNG(dot);
    // Both sizes are stored with the highest byte first: a width of 8192 becomes 0, 0, 32, 0.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(size.width() >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(size.height() >> (24 - 8 * i));
    }
    // Covers type and data, bytes 12 to 28. Without a matching checksum a reader could refuse the
    // file as damaged before it looks at the size.
    const quint32 crc = Crc32(png.constData() + headerData, headerCrc - headerData);
    for (int i = 0; i < 4; ++i)
        png[headerCrc + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

pugi::xml_node ChildOrNew(pugi::xml_node parent, const char* name) {
    const pugi::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

} // namespace

QString Swelling::Grow(pugi::xml_document& tree) {
    // Lists stand here three times, so they get half of the calls.
    constexpr std::array growths{&Swelling::GrowList,      &Swelling::GrowList, &Swelling::GrowList,
                                 &Swelling::GrowSnapshots, &Swelling::GrowText, &Swelling::GrowPictures};
    return (this->*dice.OneOf(growths))(tree.document_element());
}

QString Swelling::GrowList(pugi::xml_node root) {
    const SceneLimits::ListLimit limit = dice.OneOf(SceneLimits::lists);
    const pugi::xpath_node_set found = root.select_nodes((std::string("//") + limit.element).c_str());
    // If the scene has several lists of this name, any of them may grow; if it has none, one is
    // added to the current state.
    pugi::xml_node list = found.empty()
                              ? ChildOrNew(root, SceneFormat::currentSnapshot).append_child(limit.element)
                              : found[dice.Below(std::ssize(found))].node();
    beyond = !CheapAtItsLimit(limit) || dice.Percent(50);
    // For a limit of 500 this asks for 501 or 1500 when going beyond, mostly 501, since an error
    // by one is the easiest to miss.
    const qsizetype wanted = beyond ? limit.most + dice.OneOf({1, 1, 1000}) : limit.most;

    // Copies of a real entry where the file must still open; empty ones, which cost nothing, where not.
    const pugi::xml_node model =
        list.first_child().type() == pugi::node_element ? list.first_child() : pugi::xml_node();
    // Entries that are there count too: with 3 of them and 501 wanted, 498 are added.
    qsizetype count = std::distance(list.children().begin(), list.children().end());
    for (; count < wanted; ++count) {
        if (model && !beyond)
            list.append_copy(model);
        else
            list.append_child(model ? model.name() : "Point");
    }
    return QString("%1 grown to %2").arg(limit.element).arg(wanted);
}

QString Swelling::GrowSnapshots(pugi::xml_node root) {
    beyond = dice.Percent(50);
    const pugi::xml_node state = root.child(SceneFormat::currentSnapshot);
    if (beyond || !state) {
        // Without a state there is nothing real to copy, so the count has to go past the limit
        // whatever the dice said.
        beyond = true;
        // Runs up to and including the limit, so one snapshot too many is added even if the scene
        // had none.
        for (qsizetype count = 0; count <= SceneLimits::snapshots; ++count)
            root.append_child("Snapshot").append_child("snapshotName").text().set("Freeze");
        return QString("%1 snapshots").arg(SceneLimits::snapshots + 1);
    }

    ByteCounter size;
    state.print(size, "", pugi::format_raw);
    // A state of 50,000 bytes gives 200 copies, unless the limit on snapshots is lower. The lower
    // bound of 1 keeps an empty print from dividing by zero.
    const qsizetype count =
        std::min(SceneLimits::snapshots, snapshotBytes / std::max<qsizetype>(size.bytes, 1));
    for (qsizetype made = 0; made < count; ++made) {
        pugi::xml_node snapshot = root.insert_copy_before(state, root.child("Pictures"));
        snapshot.set_name("Snapshot");
        // Each of the two is put in front, so the name ends up first and the time second, ahead of
        // the copied state.
        snapshot.prepend_child("snapshotTime").text().set(static_cast<long long>(made));
        snapshot.prepend_child("snapshotName").text().set(("Freeze " + std::to_string(made)).c_str());
    }
    // The recorded number has to match the snapshots in the file, so all are counted, including
    // those from before.
    ChildOrNew(ChildOrNew(root, SceneFormat::postScript), "numSnapshot")
        .text()
        .set(static_cast<long long>(
            std::distance(root.children("Snapshot").begin(), root.children("Snapshot").end())));
    return QString("%1 snapshots of %2 bytes").arg(count).arg(size.bytes);
}

QString Swelling::GrowText(pugi::xml_node root) {
    // Elements without child elements, whose text can be replaced without losing structure.
    // Picture data is left out, as it is no ordinary text.
    const pugi::xpath_node_set leaves = root.select_nodes("//*[not(*) and name() != 'base64Data']");
    if (leaves.empty())
        return GrowList(root);
    const pugi::xml_node leaf = leaves[dice.Below(std::ssize(leaves))].node();
    beyond = dice.Percent(50);
    const qsizetype length = SceneLimits::textLength + (beyond ? 1 : 0);
    // The pattern has 8 characters, so one repeat more than fits is made and then cut: a length of
    // 20 takes 3 repeats, 24 characters, and keeps 20.
    leaf.text().set(QByteArray("Hostile ").repeated(length / 8 + 1).left(length).constData());
    return QString("%1 has %2 characters").arg(leaf.name()).arg(length);
}

QString Swelling::GrowPictures(pugi::xml_node root) {
    // Only their headers are ever true; decoding the ones that are let in fails.
    beyond = dice.Percent(50);
    const bool oneHuge = dice.Percent(50);
    // Rounded down, so a square with this side stays within the limit for one picture.
    const int side = static_cast<int>(std::sqrt(SceneLimits::picturePixels));
    const QSize size = oneHuge ? QSize(side, side + (beyond ? 1 : 0)) : QSize(side, side);
    // Short of the whole scene's worth by one, which leaves room for the pictures that it had.
    const qsizetype count =
        oneHuge ? 1 : SceneLimits::scenePixels / SceneLimits::picturePixels + (beyond ? 1 : -1);
    // Encoded once and shared by all pictures, which differ in nothing but their ID.
    const QByteArray data = PngClaiming(size).toBase64();

    pugi::xml_node pictures = ChildOrNew(root, "Pictures");
    for (qsizetype made = 0; made < count; ++made) {
        pugi::xml_node picture = pictures.append_child("Picture");
        picture.append_child("uniqueID").text().set(("Swollen" + std::to_string(made)).c_str());
        picture.append_child("base64Data").text().set(data.constData());
    }
    return QString("%1 pictures of %2 x %3").arg(count).arg(size.width()).arg(size.height());
}
