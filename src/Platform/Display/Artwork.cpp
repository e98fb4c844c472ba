#include "Platform/Display/Artwork.h"

#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/PaintContext.h"
#include "Platform/Display/SharedRasters.h"

#include <QDebug>
#include <QHash>
#include <QSvgRenderer>

#include <mutex>

struct Artwork::Drawing {
    /// The opacity of each unit of the view box that is drawn on, and where that lies.
    struct Coverage {
        QImage mask;
        QRectF bounds;
    };

    const Coverage& GetCoverage();

    qint64 number = 0;
    bool symbol = false;
    QSvgRenderer renderer;
    /// Read once on the program's thread: a drawing without one has it worked out on first request.
    QRectF viewBox;
    /// The renderer keeps state while it draws, and bands of the canvas are painted on several threads.
    std::mutex rendering;
    std::optional<Coverage> coverage;
};

const Artwork::Drawing::Coverage& Artwork::Drawing::GetCoverage() {
    if (coverage)
        return *coverage;
    const QRectF box = viewBox;
    QImage image = ImageEffects::Blank(box.width(), box.height());
    {
        QPainter painter(&image);
        PaintQueue::RunPooled([&] { renderer.render(&painter, image.rect()); });
    }
    image.convertTo(QImage::Format_Alpha8);

    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        const std::string_view row(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
        if (const auto first = row.find_first_not_of('\0'); first != row.npos)
            drawn |= QRect(QPoint(static_cast<int>(first), y),
                           QPoint(static_cast<int>(row.find_last_not_of('\0')), y));
    }
    return coverage.emplace(image.copy(drawn), QRectF(drawn).translated(box.topLeft()));
}

namespace {

/// Made in one block: a scene asks for a symbol once for each object that shows one.
QString ResourcePath(QStringView folder, const QString& name) {
    constexpr QStringView extension = u".svg";
    QString path;
    path.reserve(folder.size() + name.size() + extension.size());
    path.append(folder).append(name).append(extension);
    return path;
}

} // namespace

Artwork Artwork::Icon(const QString& name) {
    return {ResourcePath(u":/Icons/", name), false};
}

Artwork Artwork::Symbol(const QString& name) {
    return {ResourcePath(u":/Symbols/", name), true};
}

Artwork::Artwork(const QString& path, bool symbol) {
    static QHash<QString, std::shared_ptr<Drawing>> loaded;
    auto found = loaded.find(path);
    if (found == loaded.end()) {
        auto fresh = std::make_shared<Drawing>();
        fresh->number = loaded.size() + 1;
        fresh->symbol = symbol;
        const bool valid = fresh->renderer.load(path);
        fresh->viewBox = fresh->renderer.viewBoxF();
        // Measured here on the program's thread, since painting threads read it.
        if (valid && symbol)
            fresh->GetCoverage();
        found = loaded.insert(path, valid ? fresh : nullptr);
    }
    drawing = *found;
}

QRectF Artwork::ViewBox() const {
    return drawing ? drawing->viewBox : QRectF();
}

QRectF Artwork::DrawnBounds() const {
    return drawing ? drawing->GetCoverage().bounds : QRectF();
}

QRectF Artwork::Frame() const {
    return drawing && drawing->symbol ? DrawnBounds() : ViewBox();
}

int Artwork::AlphaAt(QPointF point) const {
    if (!DrawnBounds().contains(point))
        return 0;
    const auto& [mask, bounds] = drawing->GetCoverage();
    const QPoint pixel(static_cast<int>(point.x() - bounds.x()), static_cast<int>(point.y() - bounds.y()));
    return mask.valid(pixel) ? qAlpha(mask.pixel(pixel)) : 0;
}

QImage Artwork::Raster(const QRectF& area, QSize size, const ColorTransform& colors) const {
    if (!drawing || area.isEmpty())
        return {};
    return SharedRasters::Find({-drawing->number, area, size, colors}, [&] {
        QImage image = ImageEffects::Blank(size.width(), size.height());
        QPainter painter(&image);
        painter.scale(image.width() / area.width(), image.height() / area.height());
        painter.translate(-area.topLeft());
        Draw(painter);
        painter.end();
        return colors.Apply(image);
    });
}

void Artwork::Draw(QPainter& painter) const {
    if (!drawing)
        return;
    const std::scoped_lock lock(drawing->rendering);
    PaintQueue::RunPooled([&] { drawing->renderer.render(&painter, ViewBox()); });
}
