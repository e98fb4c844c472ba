#pragma once

#include "Platform/XmlNode.h"

#include <QByteArrayList>

#include <functional>

/// Prints a document that has one very long list of elements. Each of those is printed while it is made
/// and never joins a tree, whose building and printing would cost several times as much.
class XmlSpool {
public:
    /// A piece that reads as the one in its place in `earlier` shares its memory.
    explicit XmlSpool(XmlNode::Layout layout, QByteArrayList earlier = {})
        : layout(layout), earlier(std::move(earlier)) {}

    /// As `write(index, list)` would for each index below `count`, appends that many elements. `list` is the
    /// same in every call. A long list is printed on all cores, so `write` must only read, and must not throw
    /// but for a fault; the first fault is thrown here once all have finished.
    void Append(XmlNode list, std::size_t count,
                const std::function<void(std::size_t index, XmlNode parent)>& write);
    /// The text of the list's document: what precedes the appended elements, each of them, and the rest.
    QByteArrayList Pieces(XmlNode root) const;

private:
    /// Prints the elements from `first` up to `last` into their places in `printed`.
    void Print(std::size_t first, std::size_t last, qsizetype before,
               const std::function<void(std::size_t, XmlNode)>& write, std::string& scratch,
               std::vector<QByteArray>& printed) const;

    XmlNode::Layout layout;
    QByteArrayList earlier;
    QByteArrayList elements;
    std::string scratchText;
    int depth = 0;
};
