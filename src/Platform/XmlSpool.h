#pragma once

#include "Platform/XmlNode.h"

#include <QByteArrayList>

#include <functional>
#include <span>

/// Prints a document that has one very long list of elements. Each of those is printed while it is made
/// and never joins a tree, whose building and printing would cost several times as much.
class XmlSpool {
public:
    /// A piece that reads as the one in its place in `earlier` shares its memory.
    explicit XmlSpool(XmlNode::Layout layout, QByteArrayList earlier = {})
        : layout(layout), earlier(std::move(earlier)) {}

    /// Writes one element into `parent`, or declines before writing anything when it is not ready.
    using Writer = std::function<bool(std::size_t index, XmlNode parent)>;

    /// As `write(index, list)` would for each index below `count`, appends that many elements. `list` is the
    /// same in every call. A long list is printed on all cores, so `write` must only read, and must not throw
    /// but for a fault; the first fault is thrown here once all have finished. Each element that `write`
    /// declined is then given to `prepare`, all at once and in order, on the calling thread, and once they
    /// are prepared they are written again, as the others were. So `prepare` may change only what those
    /// elements print.
    void Append(XmlNode list, std::size_t count, const Writer& write,
                const std::function<void(std::span<const std::size_t> indices)>& prepare = {});
    /// The text of the list's document: what precedes the appended elements, each of them, and the rest.
    QByteArrayList Pieces(XmlNode root) const;

private:
    /// Prints the elements at `indices` into their places in `printed`, a long list on all cores.
    /// `declined` is counted up for each element that `write` declined.
    void PrintAll(std::span<const std::size_t> indices, qsizetype before, const Writer& write,
                  std::vector<QByteArray>& printed, std::vector<char>& declined);
    void Print(std::span<const std::size_t> indices, qsizetype before, const Writer& write,
               std::string& scratch, std::vector<QByteArray>& printed, std::vector<char>& declined) const;

    XmlNode::Layout layout;
    QByteArrayList earlier;
    QByteArrayList elements;
    std::string scratchText;
    int depth = 0;
};
