/*
 * Keeps the latest maxStack operations and labels in a ring that Record overwrites from the oldest
 * on, and lists them newest first for a report.
 */
#include "Core/StackTrace.h"

#include "Core/Document.h"
#include "Platform/Host.h"

#include <QFile>
#include <QRegularExpression>

namespace {

/// "Canvas::Tap" from "void Canvas::Tap(QPointF)".
QString OperationName(const QString& signature) {
    // A signature without a qualified name before a parenthesis, such as a free function's, is
    // listed whole.
    static const QRegularExpression qualifiedName(R"(\w+::~?\w+(?=\())");
    const QRegularExpressionMatch match = qualifiedName.match(signature);
    return match.hasMatch() ? match.captured() : signature;
}

} // namespace

StackTrace::StackTrace(Document& theDoc)
    : stackFile(theDoc.host.GetFolders().settings.filePath("stacktrace.txt")), theDoc(theDoc) {
    QFile::remove(stackFile);
}

void StackTrace::Push(const std::source_location& operation) {
    Record({.signature = operation.function_name()});
}

void StackTrace::Push(const QString& label) {
    Record({.label = label});
}

// Once an error has happened nothing more is recorded, so the entries that led up to it aren't
// overwritten.
void StackTrace::Record(Entry entry) {
    if (theDoc.globalErrorHappened)
        return;
    stack[stackCount] = std::move(entry);
    stackCount = (stackCount + 1) % maxStack;
}

QStringList StackTrace::GetStack() const {
    QStringList labels;
    for (std::size_t age = 1; age <= maxStack; ++age) {
        // Adding maxStack keeps the unsigned index from wrapping below zero: with 4 slots and
        // stackCount 1, ages 1 to 4 read slots 0, 3, 2, 1. Slots not yet filled are skipped.
        const Entry& entry = stack[(stackCount + maxStack - age) % maxStack];
        if (entry.signature)
            labels.append(OperationName(entry.signature));
        else if (!entry.label.isEmpty())
            labels.append(entry.label);
    }
    return labels;
}

QString StackTrace::CompileStackReport() const {
    QString report;
    for (const QString& label : GetStack())
        report += label + u'\n';
    return report;
}
