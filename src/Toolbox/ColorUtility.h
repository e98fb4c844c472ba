#pragma once

#include <QRgb>

/// A colour 0xRRGGBB that can be darkened, brightened or moved towards white.
class ColorUtility {
public:
    explicit ColorUtility(QRgb color) { SetColor(color); }

    void SetColor(QRgb color);
    /// The held colour as 0xRRGGBB.
    QRgb MakeColor() const;

    /// Multiplies each channel: below 1 darkens, above 1 brightens. Holds and returns the result.
    QRgb Factor(double factor);
    /// Scales each channel's distance from white: 0 gives white, 1 the colour itself.
    /// Holds and returns the result.
    QRgb LightFactor(double factor);

private:
    int red = 0;
    int green = 0;
    int blue = 0;
};
