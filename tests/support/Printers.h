/*
 * Gives GoogleTest a `PrintTo` for several Qt types, with the text taken from `QDebug::toString`.
 * The overloads must stay in the global namespace, where the types live, since GoogleTest finds
 * them by argument-dependent lookup.
 */
#pragma once

#include <QDebug>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <ostream>

// So that a failed expectation shows Qt's values and not their bytes.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << QDebug::toString(text).toStdString();
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << QDebug::toString(bytes).toStdString();
}
inline void PrintTo(const QPointF& point, std::ostream* out) {
    *out << QDebug::toString(point).toStdString();
}
inline void PrintTo(const QSizeF& size, std::ostream* out) {
    *out << QDebug::toString(size).toStdString();
}
inline void PrintTo(const QRectF& rect, std::ostream* out) {
    *out << QDebug::toString(rect).toStdString();
}
