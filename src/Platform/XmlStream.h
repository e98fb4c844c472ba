#pragma once

#include <cstring>
#include <string>
#include <vector>

/// Prints elements as they are appended, exactly as the tree would print them, without building one. Serves
/// writers that only append: an element is finished once something is appended to an element above it.
class XmlStream {
public:
    /// `depth` is the nesting level of the elements appended to the top, which are printed.
    XmlStream(std::string& text, bool indent, int depth);
    ~XmlStream();

    /// Appends an element to the open one at `level` (0 is the top) and gives the new one's serial number.
    int Open(const char* name, int level, int serial);
    /// Gives the open element at `level` its text, which is written as it stands apart from escaping.
    void Write(const char* value, int level, int serial);
    /// Appends an element with the text `value` to the open one at `level`, as `Open` and `Write` would.
    void Leaf(const char* name, const char* value, int level, int serial);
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

    /// Ends the opening tag of the open element at `level`, which gets a child.
    void OpenParent(int level);
    void Escape(const char* value);
    void Check(int level, int serial) const;
    void CloseAbove(int level);
    void CloseTag(const struct Open& element);
    void Indent(int level);

    // The text is kept as long as it may grow, and cut to what was written when the stream finishes.
    std::size_t Used() const { return static_cast<std::size_t>(out - text.data()); }
    void Reserve(std::size_t more) {
        if (static_cast<std::size_t>(end - out) < more)
            Grow(more);
    }
    void Grow(std::size_t more);
    void Put(char c) {
        Reserve(1);
        *out++ = c;
    }
    void Put(const char* data, std::size_t size) {
        Reserve(size);
        std::memcpy(out, data, size);
        out += size;
    }

    std::string& text;
    const bool indent;
    const int depth;
    /// The open elements below the top, outermost first; element `i` is at level `i + 1`.
    std::vector<struct Open> open;
    int serials = 0;
    char* out;
    char* end;
};
