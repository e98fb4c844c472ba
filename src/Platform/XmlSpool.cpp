#include "Platform/XmlSpool.h"

#include "Platform/AllCores.h"
#include "Platform/XmlStream.h"

#include <iterator>
#include <numeric>
#include <stdexcept>

namespace {

/// Holds the place of the elements in the tree.
constexpr auto marker = "Spooled";

/// Enough elements for a worker to take, that handing them out costs little beside printing them.
constexpr std::size_t elementsPerPart = 16;

} // namespace

void XmlSpool::Append(XmlNode list, std::size_t count, const Writer& write,
                      const std::function<void(std::span<const std::size_t>)>& prepare) {
    if (count == 0)
        return;
    if (elements.isEmpty())
        depth = list.AddChild(marker).Depth();

    const qsizetype before = elements.size();
    std::vector<QByteArray> printed(count);
    // Not a vector of bool, whose neighbouring elements share a byte that two threads would write.
    std::vector<char> declined(count);
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    PrintAll(indices, before, write, printed, declined);

    // After a load, most elements may need preparing.
    std::erase_if(indices, [&declined](std::size_t index) { return !declined[index]; });
    if (prepare && !indices.empty())
        prepare(indices);
    PrintAll(indices, before, write, printed, declined);
    for (const std::size_t index : indices) {
        if (declined[index] == 2)
            throw std::logic_error("An element declined to be written once it was prepared");
    }

    // Moved over as one range: appended one by one, each would take the list's general insertion.
    elements.append(
        QByteArrayList(std::make_move_iterator(printed.begin()), std::make_move_iterator(printed.end())));
}

void XmlSpool::PrintAll(std::span<const std::size_t> indices, qsizetype before, const Writer& write,
                        std::vector<QByteArray>& printed, std::vector<char>& declined) {
    const std::size_t parts = (indices.size() + elementsPerPart - 1) / elementsPerPart;
    if (parts < 2 || !AllCores::CanShareOut()) {
        Print(indices, before, write, scratchText, printed, declined);
        return;
    }
    // A part that throws leaves no pooled thread: the run throws it again once every part has ended.
    AllCores::Run(parts, [&](std::size_t part) {
        std::string scratch;
        const std::size_t first = part * elementsPerPart;
        Print(indices.subspan(first, std::min(elementsPerPart, indices.size() - first)), before, write,
              scratch, printed, declined);
    });
}

void XmlSpool::Print(std::span<const std::size_t> indices, qsizetype before, const Writer& write,
                     std::string& scratch, std::vector<QByteArray>& printed,
                     std::vector<char>& declined) const {
    for (const std::size_t index : indices) {
        scratch.clear();
        bool written = false;
        {
            XmlStream stream(scratch, layout == XmlNode::Layout::Indented, depth);
            written = write(index, XmlNode(stream));
        }
        if (!written) {
            ++declined[index];
            continue;
        }
        // Reading a shared list and copying its pieces only counts references, which is safe on any thread.
        const QByteArray known = earlier.value(before + static_cast<qsizetype>(index) + 1);
        const QByteArrayView text(scratch.data(), std::ssize(scratch));
        printed[index] = known == text ? known : text.toByteArray();
    }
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
