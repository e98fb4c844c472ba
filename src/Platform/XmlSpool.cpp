#include "Platform/XmlSpool.h"

namespace {

/// Holds the place of the elements in the tree.
constexpr auto marker = "Spooled";

} // namespace

void XmlSpool::Append(XmlNode list, const std::function<void(XmlNode)>& write) {
    if (elements.isEmpty())
        depth = list.AddChild(marker).Depth();
    scratch.reset();
    write(XmlNode(scratch));
    scratchText.resize(0);
    XmlNode(scratch.document_element()).PrintInto(scratchText, layout, depth);

    const QByteArray known = earlier.value(elements.size() + 1);
    elements << (known == scratchText ? known : QByteArray(scratchText.constData(), scratchText.size()));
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
