#pragma once

#include <QStringList>

#include <array>
#include <source_location>

class Document;

/// The operations entered most recently, for crash reports. It stands still after an uncaught error.
class StackTrace {
public:
    /// Deletes a trace file that an earlier run has left.
    explicit StackTrace(Document& theDoc);

    /// Records an operation; this is what `Document::Trace` calls.
    void Push(const std::source_location& operation);
    /// Records a text, such as the title of a message.
    void Push(const QString& label);

    /// Newest first; an operation reads "Class::Operation".
    QStringList GetStack() const;
    /// The same, each followed by a line feed.
    QString CompileStackReport() const;

    /// "stacktrace.txt" in the settings folder.
    const QString stackFile;

private:
    static constexpr std::size_t maxStack = 100;

    /// A signature as the compiler words it, or else a text.
    struct Entry {
        const char* signature = nullptr;
        QString label;
    };

    void Record(Entry entry);

    Document& theDoc;
    std::array<Entry, maxStack> stack;
    /// The slot that the next entry goes to.
    std::size_t stackCount = 0;
};
