#pragma once

#include <QTransform>

#include <functional>
#include <vector>

class QPainter;

/// Holds back a run of strokes for one painter, to paint them in one go.
///
/// Qt shares out every antialiased fill of some size among its pooled threads and waits for them, which
/// for a thin line costs several times the fill. It does not when it is called from one of those threads,
/// so a long run is painted there while the caller waits.
class PaintQueue {
public:
    /// Uses only what it captured by value. No text: fonts belong to their thread.
    using Stroke = std::function<void(QPainter&)>;

    explicit PaintQueue(QPainter& painter) : painter(painter) {}

    void Add(const QTransform& transform, double opacity, Stroke stroke);
    /// Due before the painter is used in any other way.
    void Flush();

    /// Does any such painting on a pooled thread, and waits for it.
    static void RunPooled(std::function<void()> painting);

private:
    struct Entry {
        QTransform transform;
        double opacity;
        Stroke stroke;
    };

    void PaintEntries();

    QPainter& painter;
    std::vector<Entry> entries;
};
