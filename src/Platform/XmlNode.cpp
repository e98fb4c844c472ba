/*
 * Reads, changes and prints XML elements through handles that stand either on a pugixml tree or on
 * an output stream. Readers that take a name find the child and pass on to the reader of an
 * element's own text, which checks and converts it. The SetValue overloads turn their value into
 * characters and end in the one for a C string, where the ways for a streamed leaf, a stream and a
 * tree part. Guards at the start of the readers and of the tree's editors throw for a handle on a
 * stream.
 */
#include "Platform/XmlNode.h"

#include "Platform/Numbers.h"
#include "Platform/XmlStream.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
// Two to the power of 53: up to here a double holds every whole number exactly.
constexpr double largestExactWhole = 9007199254740992.0;
/// Far beyond any real file. Indenting deeper would let a hostile one grow quadratically.
constexpr int deepestIndentedLevel = 64;

class ByteWriter : public pugi::xml_writer {
public:
    explicit ByteWriter(QByteArray& bytes) : bytes(bytes) {}

    // Called once for each chunk that pugixml has ready, so it appends and never replaces.
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }

private:
    QByteArray& bytes;
};

// Returning false ends the walk and makes `traverse` return false. Children of the element where
// the walk starts have depth 0, so nodes at depths 0 to 63 pass and one at 64 stops it.
class DepthLimit : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node&) override { return depth() < deepestIndentedLevel; }
};

// Judges single UTF-16 units. Halves of a surrogate pair pass, which keeps characters beyond the
// first 65536 whole.
bool IsForbidden(QChar character) {
    const char16_t code = character.unicode();
    return (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code >= 0xFFFE;
}

/// The shared texts read last, by a hash of their bytes, so that one read again takes no block of its own.
/// Each thread has its own, since any may read.
class RecentTexts {
public:
    QString Text(std::string_view utf8) {
        // An empty text must not reach `Slot`, which reads the first and last byte, and a longer
        // one would not fit in `bytes`.
        if (utf8.empty() || utf8.size() > longest)
            return QString::fromUtf8(utf8.data(), std::ssize(utf8));
        Entry& entry = entries[Slot(utf8)];
        // Different texts can share a slot, so the whole text is compared; on a mismatch the
        // newcomer replaces the entry. An unused entry has size 0 and matches nothing, as empty
        // texts never get here.
        if (std::string_view(entry.bytes.data(), entry.size) != utf8) {
            entry.text = QString::fromUtf8(utf8.data(), std::ssize(utf8));
            std::ranges::copy(utf8, entry.bytes.begin());
            entry.size = utf8.size();
        }
        return entry.text;
    }

private:
    /// Room for an id; longer texts rarely repeat.
    static constexpr std::size_t longest = 40;
    static constexpr std::size_t slotCount = 16;

    struct Entry {
        std::size_t size = 0;
        std::array<char, longest> bytes;
        QString text;
    };

    static std::size_t Slot(std::string_view utf8) {
        const auto letter = [utf8](std::size_t index) { return static_cast<std::uint8_t>(utf8[index]); };
        // Length, first, middle and last byte fill one byte each: "id7" gives 0x03696437. "a12b"
        // and "a52b" get the same key, since they differ only in a byte that is not looked at.
        const std::uint32_t key = static_cast<std::uint32_t>(utf8.size()) << 24 |
                                  std::uint32_t{letter(0)} << 16 |
                                  std::uint32_t{letter(utf8.size() / 2)} << 8 | letter(utf8.size() - 1);
        // Keeps the top bits of the product. With 16 slots the shift is 32 - 4 = 28, which leaves
        // 0 to 15; the slot count must stay a power of two for this.
        return (key * 2654435769U) >> (32 - std::countr_zero(slotCount));
    }

    std::array<Entry, slotCount> entries;
};

thread_local RecentTexts recentTexts;

} // namespace

XmlNode XmlNode::AddChild(const char* name) {
    if (!stream)
        return XmlNode(node.append_child(name));
    XmlNode child(*stream);
    child.level = level + 1;
    // The stream is told the parent's level and serial; the child keeps the serial it gets back
    // and hands it over with its own later writes.
    child.serial = stream->Open(name, level, serial);
    return child;
}

// Nothing is printed until SetValue is called. The name is kept as a bare pointer, so it must live
// until then.
XmlNode XmlNode::StreamedLeaf(const char* name) const {
    XmlNode leaf(*stream);
    leaf.level = level;
    leaf.serial = serial;
    leaf.leafName = name;
    return leaf;
}

XmlNode XmlNode::AddCopy(XmlNode original) {
    RequireTree();
    return XmlNode(node.append_copy(original.node));
}

void XmlNode::SetName(const char* name) {
    RequireTree();
    node.set_name(name);
}

void XmlNode::Remove(const char* name) {
    RequireTree();
    node.remove_child(name);
}

// Does nothing when the node is not a direct child of this element, as pugixml then refuses and
// its answer is not passed on.
void XmlNode::Remove(XmlNode child) {
    RequireTree();
    node.remove_child(child.node);
}

void XmlNode::RequireTree() const {
    if (stream)
        throw std::logic_error("A printed element cannot be changed");
}

void XmlNode::RefuseRead() {
    throw std::logic_error("A printed element cannot be read");
}

std::vector<XmlNode> XmlNode::Children() const {
    RequireReadable();
    std::vector<XmlNode> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            children.emplace_back(child);
    }
    return children;
}

std::vector<XmlNode> XmlNode::Children(const char* name) const {
    std::vector<XmlNode> children;
    EachChild(name, [&children](XmlNode child) { children.push_back(child); });
    return children;
}

// Only the first piece of text counts: `<a>x<b/>y</a>` reads as "x".
QString XmlNode::Text() const {
    RequireReadable();
    return QString::fromUtf8(node.child_value());
}

QString XmlNode::SharedText() const {
    RequireReadable();
    return recentTexts.Text(node.child_value());
}

QByteArray XmlNode::Utf8() const {
    RequireReadable();
    return node.child_value();
}

std::optional<QString> XmlNode::Text(const char* name) const {
    const XmlNode child = Child(name);
    // The check tells a missing child from an empty one, which both would read as an empty text.
    return child ? std::optional(child.Text()) : std::nullopt;
}

std::optional<QString> XmlNode::SharedText(const char* name) const {
    const XmlNode child = Child(name);
    return child ? std::optional(child.SharedText()) : std::nullopt;
}

std::optional<bool> XmlNode::Bool(const char* name) const {
    return Child(name).Bool();
}

std::optional<double> XmlNode::Number(const char* name) const {
    return Child(name).Number();
}

std::optional<double> XmlNode::Number(const char* name, double min, double max) const {
    return Child(name).Number(min, max);
}

std::optional<int> XmlNode::Integer(const char* name, int min, int max) const {
    return Child(name).Integer(min, max);
}

std::optional<qint64> XmlNode::Integer64(const char* name) const {
    return Child(name).Integer64();
}

std::optional<double> XmlNode::Coordinate(const char* name) const {
    return Child(name).Coordinate();
}

std::optional<double> XmlNode::Angle(const char* name) const {
    return Child(name).Angle();
}

std::optional<bool> XmlNode::Bool() const {
    RequireReadable();
    // A missing element gives no value, but an existing one always gives a flag: " true " is true,
    // while "TRUE" and an empty text are false.
    if (!node)
        return std::nullopt;
    const std::string_view text = node.child_value();
    // Nearly always written plainly; only a flag with space around it is trimmed first.
    if (text == "true" || text == "false")
        return text == "true";
    return QLatin1String(text.data(), std::ssize(text)).trimmed() == QLatin1String("true");
}

std::optional<double> XmlNode::Number() const {
    RequireReadable();
    return Numbers::Parse(std::string_view(node.child_value()));
}

std::optional<double> XmlNode::Number(double min, double max) const {
    const auto number = Number();
    return number && *number >= min && *number <= max ? number : std::nullopt;
}

std::optional<int> XmlNode::Integer(int min, int max) const {
    const auto whole = Integer64();
    return whole && *whole >= min && *whole <= max ? std::optional(static_cast<int>(*whole)) : std::nullopt;
}

std::optional<qint64> XmlNode::Integer64() const {
    // The limit comes before the cast, which would be undefined for a number too large for 64
    // bits.
    const auto number = Number(-largestExactWhole, largestExactWhole);
    return number ? std::optional(static_cast<qint64>(*number)) : std::nullopt;
}

std::optional<double> XmlNode::Coordinate() const {
    return Number(-maxCoordinate, maxCoordinate);
}

std::optional<double> XmlNode::Angle() const {
    const auto angle = Number();
    // Angles up to two turns, about 12.57, stay as written, so 7 remains 7. Beyond that the
    // remainder keeps the sign: 13 becomes about 0.43 and -13 about -0.43.
    return angle && std::abs(*angle) > 2 * fullTurn ? std::fmod(*angle, fullTurn) : angle;
}

// A child that is present but empty does overwrite the field, with an empty text.
void XmlNode::Read(const char* name, QString& field) const {
    if (const XmlNode child = Child(name))
        field = child.Text();
}

void XmlNode::Read(const char* name, bool& field) const {
    // Only a missing child keeps the old flag; one with some other word sets it to false.
    field = Bool(name).value_or(field);
}

void XmlNode::Read(const char* name, double& field) const {
    field = Number(name).value_or(field);
}

void XmlNode::SetValue(const QString& text) {
    // Nearly every value is a short id or word, which needs neither checking nor the heap.
    QVarLengthArray<char, 128> plain(text.size() + 1);
    char* out = plain.data();
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7E) {
            // Starts again from the whole text and drops what was copied so far. Null characters
            // are among those removed, so none can cut the value short further on.
            SetValue(QString(text).removeIf(IsForbidden).toUtf8());
            return;
        }
        *out++ = static_cast<char>(character.unicode());
    }
    *out = '\0';
    SetValue(plain.constData());
}

// On a tree, an empty value leaves no text node behind: one that stands apart is removed, and
// where there is none nothing happens.
void XmlNode::SetValue(const char* text) {
    if (stream && leafName)
        stream->Leaf(leafName, text, level, serial);
    else if (stream)
        stream->Write(text, level, serial);
    else if (*text != '\0')
        node.text().set(text);
    else if (const pugi::xml_node old = node.text().data(); old == node)
        // A parsed value is kept in its element; emptied, it leaves the element as if written without one.
        node.text().set("");
    else if (old)
        node.remove_child(old);
}

void XmlNode::SetValue(const QByteArray& text) {
    SetValue(text.constData());
}

void XmlNode::SetValue(bool flag) {
    SetValue(flag ? "true" : "false");
}

void XmlNode::SetValue(double number) {
    Numbers::Buffer buffer;
    SetValue(Numbers::Format(number, buffer));
}

void XmlNode::SetWhole(qint64 number) {
    // `to_chars` writes no terminator, so the last byte of the buffer is held back from it for the
    // null.
    Numbers::Buffer buffer;
    *std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, number).ptr = '\0';
    SetValue(buffer.data());
}

QByteArray XmlNode::Print(Layout layout) const {
    RequireReadable();
    DepthLimit limit;
    // A compact print skips the walk. One branch that is too deep makes the whole element print
    // compactly, not just that branch.
    const bool indent = layout == Layout::Indented && pugi::xml_node(node).traverse(limit);
    QByteArray text;
    PrintInto(text, indent ? Layout::Indented : Layout::Compact, 0);
    return text;
}

int XmlNode::Depth() const {
    int depth = 0;
    // Ends at the document node, which is no element. In `<a><b><c/></b></a>`, `c` has depth 2.
    for (pugi::xml_node above = node.parent(); above.type() == pugi::node_element; above = above.parent())
        ++depth;
    return depth;
}

// Appends to what the text already holds. When indenting, `depth` shifts every line by two spaces
// a level, so that an element can be printed as if it stood deeper in a tree.
void XmlNode::PrintInto(QByteArray& text, Layout layout, int depth) const {
    const bool indent = layout == Layout::Indented;
    ByteWriter writer(text);
    node.print(writer, "  ", indent ? pugi::format_indent : pugi::format_raw, pugi::encoding_utf8, depth);
}
