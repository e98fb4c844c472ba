#pragma once

#include "Platform/Display/Group.h"
#include "Platform/Display/TextStyle.h"

/// Sets flowing text with small inline icons into a fixed width. It keeps no model of the text: it moves
/// a pen and places each piece as a child. Sizes are layout units, which the scale turns into pixels.
class TextPrinter : public Group {
public:
    static constexpr quint32 defaultColor = 0x3D3D3D;

    struct IconStyle {
        double height = 12;
        /// How far the icon stands above the pen.
        double raise = 0;
        /// The space on either side.
        double air = 0;
        double opacity = 1;
    };
    /// An icon that is placed with the next word goes to a new line together with it.
    enum class IconTiming { AtOnce, WithNextWord };

    /// `width` is in pixels.
    TextPrinter(double width, double localScale);

    /// Puts exactly one blank after every comma, so that lists can wrap.
    static QString PrepareText(QString text);

    void SetLeftMarginPixels(double units);
    void SetRightMarginPixels(double units);
    void SetLeftMarginPercent(double fraction);
    void SetRightMarginPercent(double fraction);
    void SetStyle(double size = 12, bool bold = false, quint32 color = defaultColor);

    /// Wraps between words and leaves the pen at the end of the text.
    void PrintText(const QString& text);
    /// Takes the element as a child and scales it to the style's height.
    void PrintIcon(Element& icon, const IconStyle& iconStyle, IconTiming timing = IconTiming::AtOnce);
    void WhiteSpace();
    void VerticalSpace(double units = 4);
    /// Goes down by the height of the last text placed, also after a line without any.
    void CarriageReturn();
    /// A line across the whole width, whatever the margins.
    void HorizontalDivider();

    /// Opens a band of colour behind what is printed next, and closes one that is open.
    void StartBackgroundColor(quint32 color = 0xE6E6E6, double opacity = 1);
    void EndBackgroundColor();

    /// Estimates in pixels that need no font.
    double PseudoWidth(const QString& text) const;
    double PseudoLineHeight() const { return style.size * lineScaling; }

    /// In pixels.
    double CurrentY() const { return pen.y(); }
    /// Makes the printer as high as what it printed.
    void EndPrinting();

    double lineScaling = 1;

private:
    struct PendingIcon {
        std::shared_ptr<Element> icon;
        double width = 0;
        double raise = 0;
        double air = 0;
    };

    double CalculateSpaceAvailable() const;
    void FlushFragment(const QString& fragment);
    void PrintPendingIcon();

    const double printerWidth;
    const double localScale;
    double leftMargin = 0;
    double rightMargin;
    QPointF pen;
    TextStyle style;
    double currentLineHeight = 0;
    PendingIcon pending;
    Ref<Group> backgroundBand;
};
