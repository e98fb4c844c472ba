#include "Platform/XmlSpool.h"

#include "Platform/XmlStream.h"

namespace {

/// Holds the place of the elements in the tree.
constexpr auto marker = "Spooled";

} // namespace

void XmlSpool::Append(XmlNode list, const std::function<void(XmlNode)>& write) {
    if (elements.isEmpty())
        depth = list.AddChild(marker).Depth();
    scratchText.clear();
    {
        XmlStream stream(scratchText, layout == XmlNode::Layout::Indented, depth);
        write(XmlNode(stream));
    }

    const QByteArray known = earlier.value(elements.size() + 1);
    const QByteArrayView printed(scratchText.data(), std::ssize(scratchText));
    elements << (known == printed ? known : printed.toByteArray());
}

QByteArrayList XmlSpool::Pieces(XmlNode root) const {
    const QByteArray frame = root.Print(layout);
    if (elements.isEmpty())
        return {frame};
    // From the end of the tag before the marker to the end of the marker, both with their line break.
    const auto afterTag = [&frame](qsizetype close) { return close + (frame.at(close + 1) == '\n' ? 2 : 1); };
    const qsizetype place = frame.indexOf(QByteArray("<") + marker);
    return QByteArrayList{frame.first(afterTag(frame.lastIndexOf('>', place)))}
           << elements << frame.sliced(afterTag(frame.indexOf('>', place)));
}
