#pragma once

#include <string>
#include <vector>

/// Prints elements as they are appended, exactly as the tree would print them, without building one. Serves
/// writers that only append: an element is finished once something is appended to an element above it.
class XmlStream {
public:
    /// `depth` is the nesting level of the elements appended to the top, which are printed.
    XmlStream(std::string& text, bool indent, int depth) : text(text), indent(indent), depth(depth) {}
    ~XmlStream() { Finish(); }

    /// Appends an element to the open one at `level` (0 is the top) and gives the new one's serial number.
    int Open(const char* name, int level, int serial);
    /// Gives the open element at `level` its text, which is written as it stands apart from escaping.
    void Write(const char* value, int level, int serial);
    /// Closes every open element.
    void Finish();

private:
    struct Open {
        /// Where the name stands in the text, after the opening "<".
        std::size_t name;
        std::size_t nameLength;
        int serial;
        bool hasText = false;
        bool hasChildren = false;
    };

    void Check(int level, int serial) const;
    void CloseAbove(int level);
    void CloseTag(const struct Open& element);
    void Indent(int level);

    std::string& text;
    const bool indent;
    const int depth;
    /// The open elements below the top, outermost first; element `i` is at level `i + 1`.
    std::vector<struct Open> open;
    int serials = 0;
};
