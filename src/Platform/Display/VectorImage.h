#pragma once

#include "Platform/Display/Artwork.h"
#include "Platform/Display/Element.h"

/// Shows an `Artwork`, sharp at every scale and pixel ratio. Rasters are shared by artwork, tint and
/// scale, so thousands of these cost no more memory than one.
class VectorImage : public Element {
public:
    /// The element's coordinates are those of the view box: an icon has its top-left corner at the
    /// origin, a symbol its pivot. The bounds are an icon's view box, or what a symbol draws.
    explicit VectorImage(const Artwork& artwork = {});
    /// Fits the drawing into a box of that size at the origin.
    VectorImage(const Artwork& artwork, double width, double height);

    const Artwork& GetArtwork() const { return artwork; }
    void SetArtwork(const Artwork& newArtwork);

    /// Fits the drawing into a box of this size at the origin, centred and in proportion.
    void SetSize(double width, double height);
    /// Fills that box exactly instead.
    void SetStretched(bool stretch);

protected:
    QRectF MeasureContent() const override;
    void Paint(const PaintContext& context) const override;

private:
    QRectF TargetArea() const;

    Artwork artwork;
    QSizeF box;
    bool stretched = false;
};
