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

    /// As `write(list)` would, appends one element. `list` is the same in every call.
    void Append(XmlNode list, const std::function<void(XmlNode parent)>& write);
    /// The text of the list's document: what precedes the appended elements, each of them, and the rest.
    QByteArrayList Pieces(XmlNode root) const;

private:
    XmlNode::Layout layout;
    QByteArrayList earlier;
    QByteArrayList elements;
    std::string scratchText;
    int depth = 0;
};
