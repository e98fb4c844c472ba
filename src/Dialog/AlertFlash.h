#pragma once

#include "Platform/Display/Group.h"

#include <optional>

class Document;
class Label;
class Shape;

enum class ToastStyle {
    /// A big box in the middle of the screen.
    Big,
    /// Bubbles just above a point.
    Grey,
    Red,
};

/// The toast: a short confirmation that fades by itself. A new one replaces the one on screen.
class AlertFlash : public Group {
public:
    explicit AlertFlash(Document& theDoc);

    /// The width is in layout units, and grows if the text needs it.
    void FlashText(const QString& text, ToastStyle style, double width, QPointF stagePoint = {});
    /// A bubble of any colour.
    void FlashText(const QString& text, const QColor& color, double width, QPointF stagePoint);

    /// The text of the latest toast.
    const QString& Text() const;

private:
    void FlashBigBox(const QString& text, double width);
    double LocalScale() const;
    /// Sets the text and gives the toast's width in pixels.
    double FitText(const QString& text, double fontSize, double width);
    void ShowIn(const QRectF& rect, const QColor& fill, const QColor& outline, double textDrop);
    void FadeTick();

    Document& theDoc;
    Shape& shape;
    Label& theLabel;
    /// When the first frame showed the toast; none until then.
    std::optional<qint64> flashTime;
    /// How long a toast of many words stands before it fades.
    qint64 holdTime = 0;
};
