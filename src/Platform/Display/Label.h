#pragma once

#include "Platform/Display/Element.h"
#include "Platform/Display/TextStyle.h"

#include <atomic>
#include <memory>
#include <optional>

/// Plain text with its top-left corner at the origin; CR, LF and CR LF are each one break. It is laid
/// out when first measured or painted, and is sharp at every scale.
class Label : public Element {
public:
    explicit Label(QString text = {}, const TextStyle& style = {});
    ~Label() override;

    const QString& Text() const { return text; }
    void SetText(const QString& newText);

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& newStyle);
    void SetColor(const QColor& color);

    /// Lines wrap at this width and align within it. Without one they align within the longest.
    void SetWidth(std::optional<double> newWidth);
    /// With a width, what does not fit on this many lines ends in an ellipsis; 0 is no limit.
    void SetMaxLines(int count);

    /// The size of the text itself, whatever width was set.
    QSizeF TextSize() const;
    int LineCount() const;

    /// Laid-out text, shared by every label that shows the same text in the same way.
    struct Layout;

protected:
    QRectF MeasureContent() const override;
    /// Where the text is laid out already, or a twin's layout is kept.
    bool CanMeasureOffThread() const override;
    QRectF PaintExtent() const override;
    void Paint(const PaintContext& context) const override;

private:
    const Layout& LaidOut() const;
    /// The layout kept for this label and its twins; null where there is none yet and `make` is false.
    std::shared_ptr<const Layout> SharedLayout(bool make) const;
    /// The same for a painting thread, which makes none.
    std::shared_ptr<const Layout> PublishedLayout() const;
    Layout LayOut() const;
    void LayoutChanged();

    QString text;
    TextStyle style;
    std::optional<double> width;
    int maxLines = 0;
    mutable std::shared_ptr<const Layout> layout;
    /// Set once `layout` is, and cleared with it.
    mutable std::atomic<bool> layoutPublished = false;
};
