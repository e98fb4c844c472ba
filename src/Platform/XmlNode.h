#pragma once

#include <QString>

#include <pugixml.hpp>

#include <algorithm>
#include <concepts>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

class XmlStream;

/// A handle on an element of an `XmlDocument`, valid while that lives. An empty handle reads as an
/// element without children. The readers trust nothing: what is absent or unusable gives no value.
///
/// A handle on an `XmlStream` only appends, and is finished once something is appended to an element above
/// it. Reading it, or setting a value on it, throws: it has nothing to read, and would append a duplicate.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node(node) {}
    /// The top of the stream, whose children are printed.
    explicit XmlNode(XmlStream& stream) : stream(&stream) {}

    explicit operator bool() const { return stream || !node.empty(); }
    bool operator==(const XmlNode&) const = default;

    std::string_view Name() const {
        RequireReadable();
        return node.name();
    }
    XmlNode Child(const char* name) const {
        RequireReadable();
        return XmlNode(node.child(name));
    }
    bool Has(const char* name) const {
        RequireReadable();
        return !node.child(name).empty();
    }
    std::vector<XmlNode> Children() const;
    /// Calls `visit` for each child element in order, without making a list of them.
    template <std::invocable<XmlNode> Visit>
    void EachChild(Visit visit) const {
        RequireReadable();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element)
                visit(XmlNode(child));
        }
    }
    std::vector<XmlNode> Children(const char* name) const;
    /// The same for the children of that name.
    template <std::invocable<XmlNode> Visit>
    void EachChild(const char* name, Visit visit) const {
        RequireReadable();
        for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name))
            visit(XmlNode(child));
    }

    struct Extent;
    /// Calls `visit` for this element and each element below it, in document order, while it returns true;
    /// false if it stopped the walk. A loop, not a recursion: the nesting is the file's to choose.
    template <std::predicate<const Extent&> Visit>
    bool EachExtent(Visit visit) const;

    /// This element's own text.
    QString Text() const;
    /// The same, sharing the memory of an equal text that this thread read just before: for values that many
    /// elements repeat, such as page lists and the ids of time steps.
    QString SharedText() const;
    QByteArray Utf8() const;
    /// The same as it stands in the document, for a comparison that needs no copy; valid while that lives.
    std::string_view View() const {
        RequireReadable();
        return node.child_value();
    }

    // The value of a child element. An empty child is an empty text, but no number.
    std::optional<QString> Text(const char* name) const;
    std::optional<QString> SharedText(const char* name) const;
    /// True for "true" only.
    std::optional<bool> Bool(const char* name) const;
    /// Always finite.
    std::optional<double> Number(const char* name) const;
    /// No value outside the range.
    std::optional<double> Number(const char* name, double min, double max) const;
    /// Cut to a whole number; no value outside the range.
    std::optional<int> Integer(const char* name, int min, int max) const;
    std::optional<qint64> Integer64(const char* name) const;
    /// A position or length within `maxCoordinate` of zero.
    std::optional<double> Coordinate(const char* name) const;
    /// Radians; beyond two whole turns either way it is reduced by remainder.
    std::optional<double> Angle(const char* name) const;

    static constexpr double maxCoordinate = 1e6;

    // The same for this element's own text, for a reader that has found the child already.
    std::optional<bool> Bool() const;
    std::optional<double> Number() const;
    std::optional<double> Number(double min, double max) const;
    std::optional<int> Integer(int min, int max) const;
    std::optional<qint64> Integer64() const;
    std::optional<double> Coordinate() const;
    std::optional<double> Angle() const;

    // These leave the field alone when there is no value.
    void Read(const char* name, QString& field) const;
    void Read(const char* name, bool& field) const;
    void Read(const char* name, double& field) const;

    /// Appends an empty child element.
    XmlNode AddChild(const char* name);
    XmlNode AddCopy(XmlNode original);

    /// Appends `<name>value</name>`.
    template <class Value>
    void Add(const char* name, const Value& value) {
        (stream ? StreamedLeaf(name) : AddChild(name)).SetValue(value);
    }
    /// Replaces the value of the first such child, or adds one.
    template <class Value>
    void Set(const char* name, const Value& value) {
        RequireTree();
        (Has(name) ? Child(name) : AddChild(name)).SetValue(value);
    }

    /// Characters that XML forbids are left out.
    void SetValue(const QString& text);
    void SetValue(const char* text);
    /// For text known to be plain ASCII, such as Base64.
    void SetValue(const QByteArray& text);
    void SetValue(bool flag);
    void SetValue(double number);
    template <std::integral Whole>
    void SetValue(Whole number) {
        SetWhole(static_cast<qint64>(number));
    }

    void SetName(const char* name);
    void Remove(const char* name);
    void Remove(XmlNode child);

    enum class Layout { Indented, Compact };
    /// UTF-8, without a declaration.
    QByteArray Print(Layout layout = Layout::Indented) const;

private:
    friend class StoredFields;
    friend class XmlSpool;

    /// The root element has depth 0.
    int Depth() const;
    void PrintInto(QByteArray& text, Layout layout, int depth) const;
    void SetWhole(qint64 number);

    /// Throws for a handle on a stream, which cannot change what it has printed.
    void RequireTree() const;
    /// Throws for a handle on a stream, on which every reader would quietly find nothing.
    void RequireReadable() const {
        if (stream) [[unlikely]]
            RefuseRead();
    }
    [[noreturn]] static void RefuseRead();
    /// A child that is printed whole with its value, which is all it may be given.
    XmlNode StreamedLeaf(const char* name) const;

    pugi::xml_node node;
    XmlStream* stream = nullptr;
    /// On a stream: the nesting level below its top, and the element's number there. For a streamed leaf,
    /// those of its parent.
    int level = 0;
    int serial = 0;
    const char* leafName = nullptr;
};

/// What a walk sees of an element, in one look at its children.
struct XmlNode::Extent {
    XmlNode element;
    /// Of `Utf8()`.
    qsizetype textSize = 0;
    qsizetype children = 0;
};

template <std::predicate<const XmlNode::Extent&> Visit>
bool XmlNode::EachExtent(Visit visit) const {
    RequireReadable();
    if (node.type() != pugi::node_element)
        return true;
    std::vector<pugi::xml_node> open{node};
    while (!open.empty()) {
        Extent extent{.element = XmlNode(open.back())};
        open.pop_back();
        const auto unvisited = std::ssize(open);
        // A parsed value may be kept in the element itself.
        const char* text = *extent.element.node.value() ? extent.element.node.value() : nullptr;
        for (pugi::xml_node child = extent.element.node.first_child(); child; child = child.next_sibling()) {
            const pugi::xml_node_type type = child.type();
            if (type == pugi::node_element) {
                open.push_back(child);
                ++extent.children;
            } else if (!text && (type == pugi::node_pcdata || type == pugi::node_cdata)) {
                text = child.value();
            }
        }
        extent.textSize = text ? static_cast<qsizetype>(std::strlen(text)) : 0;
        std::reverse(open.begin() + unvisited, open.end());
        if (!visit(std::as_const(extent)))
            return false;
    }
    return true;
}
