#include "Platform/XmlStream.h"

#include <array>
#include <stdexcept>

namespace {

/// What text cannot hold as it stands, and the end of the text.
constexpr std::array<bool, 256> stops = [] {
    std::array<bool, 256> table{};
    for (int code = 0; code < 0x20; ++code)
        table[code] = code != '\t' && code != '\n' && code != '\r';
    table['&'] = table['<'] = table['>'] = true;
    return table;
}();

void Escape(std::string& text, const char* value) {
    for (;;) {
        const char* c = value;
        while (!stops[static_cast<unsigned char>(*c)])
            ++c;
        text.append(value, static_cast<std::size_t>(c - value));
        const auto code = static_cast<unsigned char>(*c);
        if (code == '\0')
            return;
        if (code == '&')
            text.append("&amp;");
        else if (code == '<')
            text.append("&lt;");
        else if (code == '>')
            text.append("&gt;");
        else
            text += {'&', '#', static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10), ';'};
        value = c + 1;
    }
}

} // namespace

int XmlStream::Open(const char* name, int level, int serial) {
    Check(level, serial);
    CloseAbove(level);
    if (level > 0) {
        struct Open& parent = open.back();
        if (parent.hasText)
            throw std::logic_error("An element with text gets no children in a stream");
        if (!parent.hasChildren) {
            text += '>';
            if (indent)
                text += '\n';
            parent.hasChildren = true;
        }
    }
    Indent(level + 1);
    text += '<';
    const std::size_t start = text.size();
    text.append(name);
    open.push_back({start, text.size() - start, ++serials});
    return serials;
}

void XmlStream::Write(const char* value, int level, int serial) {
    Check(level, serial);
    if (level == 0)
        throw std::logic_error("The top of a stream has no text");
    CloseAbove(level);
    struct Open& element = open.back();
    if (*value == '\0') {
        if (element.hasText)
            throw std::logic_error("Written text cannot be taken back");
        return;
    }
    if (element.hasText || element.hasChildren)
        throw std::logic_error("An element in a stream gets one text and no children");
    text += '>';
    Escape(text, value);
    element.hasText = true;
}

void XmlStream::Finish() {
    CloseAbove(0);
}

void XmlStream::Check(int level, int serial) const {
    const bool top = level == 0 && serial == 0;
    if (!top && (level > std::ssize(open) || level < 1 || open[level - 1].serial != serial))
        throw std::logic_error("A stream only appends to elements that are still open");
}

void XmlStream::CloseAbove(int level) {
    while (std::ssize(open) > level) {
        const struct Open& element = open.back();
        if (element.hasText) {
            CloseTag(element);
        } else if (element.hasChildren) {
            Indent(static_cast<int>(open.size()));
            CloseTag(element);
        } else {
            text.append(indent ? " />" : "/>");
        }
        if (indent)
            text += '\n';
        open.pop_back();
    }
}

void XmlStream::CloseTag(const struct Open& element) {
    text.append("</").append(text, element.name, element.nameLength) += '>';
}

void XmlStream::Indent(int level) {
    if (indent)
        text.append(static_cast<std::size_t>(2 * (depth + level - 1)), ' ');
}
