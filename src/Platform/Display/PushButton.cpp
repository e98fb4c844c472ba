/*
 * Builds a button from a shape and a label. Pointer events switch its state, and setters store
 * their value before one shared redraw derives fill, ink and caption size from what is stored. A
 * click is signalled only while enabled.
 */
#include "Platform/Display/PushButton.h"

#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"

namespace {

constexpr quint32 plainFace = 0xE9ECF0;
constexpr quint32 plainEdge = 0xC3CAD3;
constexpr quint32 plainInk = 0x1B2027;
/// On an accent that is this light, the caption stays dark.
constexpr int lightGrey = 160;
constexpr double disabledAlpha = 0.45;
/// A long caption shrinks this far before it is cut.
constexpr double smallestFontShare = 0.7;

} // namespace

PushButton::PushButton(const QString& caption, double width, double height, double fontSize)
    : face(Add<Shape>()), label(Add<Label>(caption)), fontSize(fontSize) {
    label.SetMaxLines(1);
    label.SetPointerEnabled(false);
    Resize(width, height);

    const auto entering = [this](State next, bool consume) {
        return Bind([this, next, consume](PointerEvent& event) {
            // The release of a drag that began elsewhere belongs to whoever is dragging.
            if (consume && (next == State::Pressed || state == State::Pressed))
                event.Stop();
            // Followed while disabled too, so a button enabled under the pointer shows its hover
            // at once.
            SetState(next);
        });
    };
    On(PointerEventType::Over, entering(State::Hovered, false));
    On(PointerEventType::Out, entering(State::Normal, false));
    On(PointerEventType::Down, entering(State::Pressed, true));
    On(PointerEventType::Up, entering(State::Hovered, true));
    On(PointerEventType::Click, Bind([this](PointerEvent& event) {
           // A disabled button swallows the click as well.
           event.Stop();
           if (enabled)
               clicked.Emit();
       }));
}

const QString& PushButton::Caption() const {
    return label.Text();
}

void PushButton::SetCaption(const QString& caption) {
    label.SetText(caption);
    Redraw();
}

void PushButton::Resize(double width, double height) {
    SetSize(width, height);
    Redraw();
}

void PushButton::SetEmphasized(bool emphasize) {
    emphasized = emphasize;
    Redraw();
}

void PushButton::SetAccentColor(const QColor& color) {
    accentColor = color;
    Redraw();
}

void PushButton::SetEnabled(bool enable) {
    enabled = enable;
    SetAlpha(enabled ? 1 : disabledAlpha);
    Redraw();
}

void PushButton::SetState(State newState) {
    if (std::exchange(state, newState) != newState)
        Redraw();
}

void PushButton::Redraw() {
    QColor fill = emphasized ? accentColor : Rgb(plainFace);
    if (enabled && state != State::Normal)
        fill = state == State::Pressed ? fill.darker(120) : fill.lighter(108);
    face.Clear();
    // Inset by half the pen's width, so the outline of a 100 wide button covers 0 to 1 and 99 to
    // 100.
    face.DrawRoundRect(QRectF(0.5, 0.5, Width() - 1, Height() - 1), Height() / 6, fill,
                       Shape::Pen(emphasized ? fill : Rgb(plainEdge), 1));

    const double margin = fontSize / 4;
    const double room = Width() - 2 * margin;
    // The ink depends on the accent, not the shaded fill, so hovering cannot flip it; the default
    // accent has a grey of 113 and gets white.
    TextStyle style{.size = std::round(fontSize),
                    .color = emphasized && qGray(accentColor.rgb()) < lightGrey ? Qt::white : Rgb(plainInk),
                    .align = TextAlign::Center};
    // For a font size of 16 the bound is 11.2: 12 may still shrink, and 11 is the smallest.
    while (style.size > fontSize * smallestFontShare && style.WidthOf(Caption()) > room)
        --style.size;
    label.SetStyle(style);
    label.SetWidth(room);
    // The label is placed by its top: height 40 and size 16 give 20 - 7.04, rounded to 13.
    label.SetPosition(margin, std::round(Height() / 2 - style.size * 0.44));
}
