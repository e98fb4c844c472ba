/*
 * Reads a folder into plain entries and sorts them so that numbers within names count by value.
 * SortDirectory wraps each entry with its name already split into words, so the parsing is done
 * once per entry and not at each comparison.
 */
#include "Launch/FolderListing.h"

#include "Core/FileEssentials.h"

#include <QDirIterator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <variant>

namespace {

/// A variant orders by its alternative first, which puts every number before every text.
using Word = std::variant<double, QString>;

Word ReadWord(const QString& word) {
    static const QRegularExpression decimal(R"(\A[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)(e[+-]?[0-9]+)?\z)");
    static const QRegularExpression hexadecimal(R"(\A0x[0-9a-f]{1,16}\z)");
    // An empty word, as between two spaces, becomes 0.
    if (word.isEmpty() || decimal.match(word).hasMatch())
        return word.toDouble();
    if (hexadecimal.match(word).hasMatch())
        return static_cast<double>(word.toULongLong(nullptr, 16));
    return word;
}

struct KeyedEntry {
    explicit KeyedEntry(FolderEntry source) : entry(std::move(source)) {
        for (const QString& word : QLocale().toLower(entry.BaseName()).split(u' '))
            words.push_back(ReadWord(word));
    }

    /// The name only settles ties, such as "Take 01" and "Take 1".
    auto Key() const { return std::tie(entry.isFolder, words, entry.name); }

    FolderEntry entry;
    std::vector<Word> words;
};

FolderEntry Describe(const QFileInfo& file) {
    return {.name = file.fileName(), .path = file.filePath(), .isFolder = file.isDir()};
}

} // namespace

QString FolderEntry::BaseName() const {
    const QString extension = Extension();
    // The extra 1 is the dot: "Intro.qmr" loses 4 characters.
    return extension.isEmpty() ? name : name.chopped(extension.size() + 1);
}

QString FolderEntry::Extension() const {
    // A folder called "Act.1" has no extension and keeps its whole name.
    return isFolder ? QString() : FileEssentials::ExtractExtension(name);
}

FolderEntry FolderListing::Entry(const QString& path) {
    return Describe(QFileInfo(path));
}

std::vector<FolderEntry> FolderListing::Read(const QString& folder) {
    std::vector<FolderEntry> entries;
    // Hidden entries are included, and the order is unspecified until SortDirectory is called.
    QDirIterator files(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (files.hasNext())
        entries.push_back(Describe(files.nextFileInfo()));
    return entries;
}

void FolderListing::SortDirectory(std::vector<FolderEntry>& entries) {
    std::vector<KeyedEntry> keyed(entries.begin(), entries.end());
    std::ranges::sort(keyed, [](const KeyedEntry& a, const KeyedEntry& b) { return a.Key() < b.Key(); });
    std::ranges::transform(keyed, entries.begin(), &KeyedEntry::entry);
}
