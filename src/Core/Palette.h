#pragma once

#include "Platform/Display/ColorTransform.h"

#include <array>

/// The tint that turns mid-grey artwork (128, 128, 128) into exactly the colour 0xRRGGBB.
constexpr ColorTransform MakeColorTransformFromGray(quint32 rgb) {
    constexpr double midGray = 128;
    return {qRed(rgb) / midGray, qGreen(rgb) / midGray, qBlue(rgb) / midGray};
}

/// A colour of characters, walk arrows and other coloured objects.
struct ObjectColor {
    const char* name;
    quint32 rgb;
    /// For walk arrows and paths, where the palest fills would not show.
    quint32 arrowRgb;

    constexpr ColorTransform Tint() const { return MakeColorTransformFromGray(rgb); }
};

struct CameraColor {
    const char* name;
    quint32 rgb;
    /// The icon in the type chooser; 1 is the standard camera.
    int style = 1;

    constexpr ColorTransform Tint() const { return MakeColorTransformFromGray(rgb); }
};

/// The colours that a `colorIndex` selects. Scene files store the index, so the order is fixed.
namespace Palette {

inline constexpr int colorCount = 8;

inline constexpr std::array<ObjectColor, colorCount> objectColors{{
    {"Red", 0xFC837B, 0xFC837B},
    {"Blue", 0x94B8FF, 0x94B8FF},
    {"Green", 0x76FA8A, 0x76FA8A},
    {"Cyan", 0x7CFFE0, 0x34F1C4},
    {"Pink", 0xE69BF0, 0xE69BF0},
    {"Yellow", 0xFFFF86, 0xF1F13B},
    {"Gray", 0xBBBBBB, 0xBBBBBB},
    {"Extra", 0xFFFFFF, 0xBBBBBB},
}};

inline constexpr std::array<CameraColor, colorCount> cameraColors{{
    {"Green", 0x0AD800},
    {"Blue", 0x4987D7},
    {"Light Blue", 0x60BEEE},
    {"Purple", 0xDA56C9},
    {"Brown", 0xC4935E},
    {"Red", 0xE7726F},
    {"Orange", 0xF2A24D},
    {"Gray", 0xCCCCCC},
}};

} // namespace Palette
