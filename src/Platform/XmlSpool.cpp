#include "Platform/XmlSpool.h"

#include "Platform/AllCores.h"
#include "Platform/XmlStream.h"

#include <exception>
#include <stdexcept>

namespace {

/// Holds the place of the elements in the tree.
constexpr auto marker = "Spooled";

/// Enough elements for a worker to take, that handing them out costs little beside printing them.
constexpr std::size_t elementsPerPart = 16;

} // namespace

void XmlSpool::Append(XmlNode list, std::size_t count, const Writer& write,
                      const std::function<void(std::size_t)>& prepare) {
    if (count == 0)
        return;
    if (elements.isEmpty())
        depth = list.AddChild(marker).Depth();

    const qsizetype before = elements.size();
    std::vector<QByteArray> printed(count);
    // Not a vector of bool, whose neighbouring elements share a byte that two threads would write.
    std::vector<char> declined(count);
    const std::size_t parts = (count + elementsPerPart - 1) / elementsPerPart;
    if (parts < 2 || !AllCores::CanShareOut()) {
        Print(0, count, before, write, scratchText, printed, declined);
    } else {
        std::vector<std::exception_ptr> faults(parts);
        AllCores::Run(parts, [&](std::size_t part) {
            try {
                std::string scratch;
                Print(part * elementsPerPart, std::min(count, (part + 1) * elementsPerPart), before, write,
                      scratch, printed, declined);
            } catch (...) {
                // An exception must not leave a pooled thread.
                faults[part] = std::current_exception();
            }
        });
        for (const std::exception_ptr& fault : faults) {
            if (fault)
                std::rethrow_exception(fault);
        }
    }

    for (std::size_t index = 0; index < count; ++index) {
        if (!declined[index])
            continue;
        if (prepare)
            prepare(index);
        Print(index, index + 1, before, write, scratchText, printed, declined);
        if (declined[index] == 2)
            throw std::logic_error("An element declined to be written once it was prepared");
    }

    elements.reserve(before + std::ssize(printed));
    for (QByteArray& element : printed)
        elements << std::move(element);
}

void XmlSpool::Print(std::size_t first, std::size_t last, qsizetype before, const Writer& write,
                     std::string& scratch, std::vector<QByteArray>& printed,
                     std::vector<char>& declined) const {
    for (std::size_t index = first; index < last; ++index) {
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
