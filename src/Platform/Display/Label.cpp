#include "Platform/Display/Label.h"

#include "Platform/Display/Geometry.h"
#include "Platform/Display/PaintContext.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <QThreadStorage>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// In parts of the font size. The font's own line is much taller, to leave room for stacked accents.
constexpr double ascent = 0.8;
constexpr double descent = 0.24;
constexpr double overhang = 0.4;

constexpr double unlimitedWidth = 1e6;

/// Fonts keep their glyphs in caches of their own, and bands of the canvas are painted on several
/// threads at once. So text is laid out one label at a time, and drawn by the program's thread with the
/// fonts of the layout, and by any other in fonts of its own, made alike. Only the program's thread keeps
/// the layouts it makes, and so every kept font is one of its own, which no other thread draws with.
std::mutex textGuard;
/// So that a text fits a label that was given exactly its measured width.
constexpr double widthTolerance = 0.05;

struct Line {
    QList<QGlyphRun> glyphs;
    /// Moves the glyphs' start of line and baseline to the origin.
    QPointF offset;
    double width = 0;
};

bool SameFace(const QRawFont& a, const QRawFont& b) {
    return a.isValid() && b.isValid() && a.familyName() == b.familyName() && a.styleName() == b.styleName() &&
           a.pixelSize() == b.pixelSize() && a.weight() == b.weight() && a.style() == b.style();
}

/// The style's font as this thread has it; null where the layout took another, such as a fallback.
const QRawFont* ThreadFont(const TextStyle& style, const QRawFont& ofLayout) {
    // Kept with the thread's own fonts, and so let go before them.
    static QThreadStorage<QHash<std::pair<int, bool>, QRawFont>*> fonts;
    if (!fonts.hasLocalData())
        fonts.setLocalData(new QHash<std::pair<int, bool>, QRawFont>);
    const auto key = std::pair(qRound(ofLayout.pixelSize()), style.bold);
    auto found = fonts.localData()->find(key);
    if (found == fonts.localData()->end())
        found = fonts.localData()->insert(key, QRawFont::fromFont(style.Font()));
    return SameFace(*found, ofLayout) ? &*found : nullptr;
}

/// Appends the lines of one paragraph; gives the text that `room` lines could not hold.
QString BreakLines(const QString& paragraph, const QFont& font, double width, size_t room,
                   std::vector<Line>& lines) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);

    layout.beginLayout();
    qsizetype taken = 0;
    for (QTextLine line; room > 0 && (line = layout.createLine()).isValid(); --room) {
        line.setLineWidth(width + widthTolerance);
        taken = line.textStart() + line.textLength();
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.push_back({line.glyphRuns(), {0, -line.ascent()}, line.naturalTextWidth()});
    }
    return paragraph.mid(taken);
}

/// Everything that a layout is made from.
struct LayoutKey {
    QString text;
    double size = 0;
    bool bold = false;
    double lineHeight = 0;
    std::optional<double> width;
    int maxLines = 0;

    bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.size, key.bold, key.lineHeight, key.width.value_or(-1),
                      key.width.has_value(), key.maxLines);
}

/// Many labels show the same text in the same style, and a scene's are all measured as it opens.
constexpr qsizetype layoutsKept = 4096;

} // namespace

struct Label::Layout {
    std::vector<Line> lines;
    QSizeF size;
    double fontSize = 0;
};

namespace {

/// Whether this thread has each font of the layout as the layout has it.
bool HasThreadFonts(const Label::Layout& layout, const TextStyle& style) {
    return std::ranges::all_of(layout.lines, [&](const Line& line) {
        return std::ranges::all_of(
            line.glyphs, [&](const QGlyphRun& run) { return ThreadFont(style, run.rawFont()) != nullptr; });
    });
}

/// Layouts by what they are made from. Painting threads reach it too, so it has a lock of its own.
struct LayoutCache {
    std::mutex guard;
    QHash<LayoutKey, std::shared_ptr<const Label::Layout>> layouts;
};

LayoutCache& Layouts() {
    static LayoutCache cache;
    return cache;
}

} // namespace

Label::Label(QString text, const TextStyle& style) : text(std::move(text)), style(style) {}

Label::~Label() = default;

void Label::SetText(const QString& newText) {
    if (std::exchange(text, newText) != newText)
        LayoutChanged();
}

void Label::SetStyle(const TextStyle& newStyle) {
    const TextStyle old = std::exchange(style, newStyle);
    if (old.size != style.size || old.bold != style.bold || old.lineHeight != style.lineHeight)
        LayoutChanged();
    else if (old != style)
        ContentChanged();
}

void Label::SetColor(const QColor& color) {
    if (std::exchange(style.color, color) != color)
        ContentChanged();
}

void Label::SetWidth(std::optional<double> newWidth) {
    if (std::exchange(width, newWidth) != newWidth)
        LayoutChanged();
}

void Label::SetMaxLines(int count) {
    if (std::exchange(maxLines, count) != count)
        LayoutChanged();
}

QSizeF Label::TextSize() const {
    return LaidOut().size;
}

int Label::LineCount() const {
    return static_cast<int>(LaidOut().lines.size());
}

void Label::LayoutChanged() {
    layoutPublished.store(false, std::memory_order_relaxed);
    layout.reset();
    ContentChanged();
}

const Label::Layout& Label::LaidOut() const {
    return *SharedLayout(true);
}

std::shared_ptr<const Label::Layout> Label::SharedLayout(bool make) const {
    if (layout)
        return layout;
    LayoutKey key{text, style.size, style.bold, style.lineHeight, width, maxLines};
    LayoutCache& cache = Layouts();
    {
        const std::scoped_lock lock(cache.guard);
        if (const auto found = cache.layouts.constFind(key); found != cache.layouts.cend()) {
            layout = *found;
            layoutPublished.store(true, std::memory_order_release);
            return layout;
        }
    }
    if (!make)
        return nullptr;
    auto made = std::make_shared<const Layout>(LayOut());
    const std::scoped_lock lock(cache.guard);
    if (cache.layouts.size() >= layoutsKept)
        cache.layouts.clear();
    layout = cache.layouts.emplace(std::move(key), std::move(made)).value();
    layoutPublished.store(true, std::memory_order_release);
    return layout;
}

std::shared_ptr<const Label::Layout> Label::PublishedLayout() const {
    // Once published, the layout stays as it is while the stage is painted, and so is read without the
    // lock; until then it may be set by another thread that paints the label too.
    if (layoutPublished.load(std::memory_order_acquire))
        return layout;
    const std::scoped_lock lock(textGuard);
    return SharedLayout(false);
}

Label::Layout Label::LayOut() const {
    Layout laidOut;
    std::vector<Line>& lines = laidOut.lines;
    const QFont font = style.Font();
    const double lineWidth = std::clamp(width.value_or(unlimitedWidth), 0.0, unlimitedWidth);

    // The last line that is allowed takes all that is left, cut to fit.
    const size_t wholeLines = maxLines > 0 && width ? maxLines - 1 : SIZE_MAX;
    QStringList leftOver;
    for (const QString& paragraph : QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        if (lines.size() >= wholeLines)
            leftOver << paragraph;
        else if (QString rest = BreakLines(paragraph, font, lineWidth, wholeLines - lines.size(), lines);
                 !rest.isEmpty())
            leftOver << rest;
    }
    if (!leftOver.isEmpty()) {
        const QString last =
            QFontMetricsF(font).elidedText(leftOver.join(' '), Qt::ElideRight, lineWidth + widthTolerance);
        BreakLines(last, font, unlimitedWidth, 1, lines);
    }

    laidOut.fontSize = font.pixelSize();
    double widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const double extraLines = static_cast<double>(lines.size()) - 1;
    laidOut.size = {widest, laidOut.fontSize * (ascent + descent + extraLines * style.lineHeight)};
    return laidOut;
}

QRectF Label::MeasureContent() const {
    return {0, 0, width.value_or(TextSize().width()), TextSize().height()};
}

bool Label::CanMeasureOffThread() const {
    // Only the program's thread lays text out, but any may take a kept layout.
    return layout || SharedLayout(false);
}

QRectF Label::PaintExtent() const {
    if (text.isEmpty())
        return {};
    // Estimated where it can be, so that the rows of a long list are not laid out until they show.
    const double margin = style.size * overhang + 1;
    const QRectF box = width && maxLines > 0
                           ? QRectF(0, 0, *width, style.size * (1 + (maxLines - 1) * style.lineHeight))
                           : ContentBounds();
    return Grown(box, margin);
}

void Label::Paint(const PaintContext& context) const {
    const bool programThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    std::shared_ptr<const Layout> laidOut;
    if (programThread) {
        const std::scoped_lock lock(textGuard);
        laidOut = SharedLayout(true);
    } else {
        laidOut = PublishedLayout();
    }
    // A layout holds fonts of the thread that made it, and a painting thread may end long before a kept
    // layout would: what a painting thread has to lay out itself is drawn once and let go. So is a text
    // in a font that the thread does not have as the layout has it, such as a fallback.
    bool ownFonts = programThread;
    if (!ownFonts && (!laidOut || !HasThreadFonts(*laidOut, style))) {
        const std::scoped_lock lock(textGuard);
        laidOut = std::make_shared<const Layout>(LayOut());
        ownFonts = true;
    }
    const double boxWidth = width.value_or(laidOut->size.width());
    const double share = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? 0.5 : 1;
    QPainter& painter = context.Begin();
    painter.setPen(context.Tinted(style.color));
    double baseline = laidOut->fontSize * ascent;
    for (const Line& line : laidOut->lines) {
        const QPointF start((boxWidth - line.width) * share, baseline);
        for (const QGlyphRun& run : line.glyphs) {
            if (ownFonts) {
                painter.drawGlyphRun(start + line.offset, run);
            } else {
                QGlyphRun inOwnFont = run;
                inOwnFont.setRawFont(*ThreadFont(style, run.rawFont()));
                painter.drawGlyphRun(start + line.offset, inOwnFont);
            }
        }
        baseline += laidOut->fontSize * style.lineHeight;
    }
}
