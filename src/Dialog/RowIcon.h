#pragma once

#include "Platform/Display/Artwork.h"

#include <QImage>

#include <variant>

class Element;
class Group;

/// The picture beside a row's title, as in `{"RowDelete", 0.6}` or `{artwork, 0.8, tint}`.
struct RowIcon {
    RowIcon() = default;
    RowIcon(const char* iconName, double scale = 0, const ColorTransform& tint = {})
        : RowIcon(Artwork::Icon(iconName), scale, tint) {}
    RowIcon(const Artwork& artwork, double scale = 0, const ColorTransform& tint = {})
        : picture(artwork), scale(scale), tint(tint) {}
    RowIcon(const QImage& image, double scale = 0, const ColorTransform& tint = {})
        : picture(image), scale(scale), tint(tint) {}

    explicit operator bool() const { return !NaturalSize().isEmpty(); }
    QSizeF NaturalSize() const;
    /// Shows the picture as large as fits into `area`, centred and in proportion.
    Element& AddTo(Group& parent, const QRectF& area) const;

    std::variant<Artwork, QImage> picture;
    /// The icon's side as a fraction of the row's height; 0 keeps the picture's own size.
    double scale = 0;
    ColorTransform tint;
    /// Radians, about the picture's middle.
    double rotation = 0;
};
