/*
 * Turns appended elements into XML text at the end of a caller's string. `Open`, `Write` and
 * `Leaf` first check the level and serial they are given, then close whatever is open below that
 * level, and only then print. The `open` stack holds the one path that can still grow. Output goes
 * through `out` into a string kept longer than its content, so the string has its true length only
 * after `Finish`, which the destructor also calls.
 */
#include "Platform/XmlStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

/// What text cannot hold as it stands, and the end of the text.
constexpr std::array<bool, 256> stops = [] {
    std::array<bool, 256> table{};
    // Code 0 is marked too, so the scan in `Escape` stops at the terminator without a test of its
    // own. Bytes from 0x80 up are unmarked, and UTF-8 passes through unchanged.
    for (int code = 0; code < 0x20; ++code)
        table[code] = code != '\t' && code != '\n' && code != '\r';
    table['&'] = table['<'] = table['>'] = true;
    return table;
}();

} // namespace

XmlStream::XmlStream(std::string& text, bool indent, int depth) : text(text), indent(indent), depth(depth) {
    const std::size_t used = text.size();
    text.resize(std::max(text.capacity(), used + 256));
    out = text.data() + used;
    end = text.data() + text.size();
}

XmlStream::~XmlStream() {
    Finish();
}

int XmlStream::Open(const char* name, int level, int serial) {
    Check(level, serial);
    CloseAbove(level);
    OpenParent(level);
    Indent(level + 1);
    Put('<');
    const std::size_t length = std::strlen(name);
    // An offset, not a pointer, because `Grow` may move the text before the closing tag copies the
    // name.
    const std::size_t start = Used();
    Put(name, length);
    // Serials start at 1, which leaves 0 to the top.
    open.push_back({start, length, ++serials});
    return serials;
}

void XmlStream::Leaf(const char* name, const char* value, int level, int serial) {
    Check(level, serial);
    CloseAbove(level);
    OpenParent(level);
    Indent(level + 1);
    const std::size_t length = std::strlen(name);
    Put('<');
    Put(name, length);
    if (*value == '\0' && indent) {
        Put(" />", 3);
    } else if (*value == '\0') {
        Put("/>", 2);
    } else {
        Put('>');
        Escape(value);
        Put("</", 2);
        Put(name, length);
        Put('>');
    }
    if (indent)
        Put('\n');
}

void XmlStream::OpenParent(int level) {
    if (level == 0)
        return;
    // `CloseAbove` has run, so the last open element is the parent at `level`.
    struct Open& parent = open.back();
    if (parent.hasText)
        throw std::logic_error("An element with text gets no children in a stream");
    if (!parent.hasChildren) {
        Put('>');
        if (indent)
            Put('\n');
        parent.hasChildren = true;
    }
}

void XmlStream::Write(const char* value, int level, int serial) {
    Check(level, serial);
    if (level == 0)
        throw std::logic_error("The top of a stream has no text");
    CloseAbove(level);
    struct Open& element = open.back();
    // Empty text prints nothing and leaves the opening tag unfinished, so the element may still
    // get children or close as an empty one.
    if (*value == '\0') {
        if (element.hasText)
            throw std::logic_error("Written text cannot be taken back");
        return;
    }
    if (element.hasText || element.hasChildren)
        throw std::logic_error("An element in a stream gets one text and no children");
    Put('>');
    Escape(value);
    element.hasText = true;
}

void XmlStream::Finish() {
    CloseAbove(0);
    text.resize(Used());
    // With no room left, a later write goes through `Grow` first. A second call changes nothing.
    out = end = text.data() + text.size();
}

// Copies runs between marked characters whole: "a<b" is put as "a", "&lt;" and "b". Control
// characters become two-digit references, so code 31 gives "&#31;".
void XmlStream::Escape(const char* value) {
    for (;;) {
        const char* c = value;
        while (!stops[static_cast<unsigned char>(*c)])
            ++c;
        Put(value, static_cast<std::size_t>(c - value));
        const auto code = static_cast<unsigned char>(*c);
        if (code == '\0')
            return;
        if (code == '&')
            Put("&amp;", 5);
        else if (code == '<')
            Put("&lt;", 4);
        else if (code == '>')
            Put("&gt;", 4);
        else
            Put(std::array{'&', '#', static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10),
                           ';'}
                    .data(),
                5);
        value = c + 1;
    }
}

void XmlStream::Check(int level, int serial) const {
    const bool top = level == 0 && serial == 0;
    // Levels are reused, serials are not. After a second element is opened at the top, the first
    // one's level 1 is valid again, but its serial 1 no longer matches 2. The bounds are tested
    // before `open` is indexed.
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
        } else if (indent) {
            Put(" />", 3);
        } else {
            Put("/>", 2);
        }
        if (indent)
            Put('\n');
        open.pop_back();
    }
}

void XmlStream::CloseTag(const struct Open& element) {
    // Must come before `text.data()` is read, since growing may move the text. The 3 are "<", "/"
    // and ">".
    Reserve(element.nameLength + 3);
    *out++ = '<';
    *out++ = '/';
    // The name was printed before, in the opening tag.
    std::memcpy(out, text.data() + element.name, element.nameLength);
    out += element.nameLength;
    *out++ = '>';
}

void XmlStream::Indent(int level) {
    if (!indent)
        return;
    // Two spaces per nesting level: with `depth` 1, an element at level 1 is indented by 2 and its
    // child by 4.
    const std::size_t count = 2 * static_cast<std::size_t>(depth + level - 1);
    Reserve(count);
    out = std::fill_n(out, count, ' ');
}

void XmlStream::Grow(std::size_t more) {
    const std::size_t used = Used();
    text.resize(std::max(2 * text.size(), used + more));
    out = text.data() + used;
    end = text.data() + text.size();
}
