#include "Dialog/StaticAssets.h"

#include "Platform/Display/Label.h"

namespace {

using enum ShotCategory;

constexpr auto shotTypes = std::to_array<ShotType>({
    {"", "Not Set", None},
    {"ECU", "Extreme Close-Up", Sizes},
    {"BCU", "Big Close-Up", Sizes},
    {"CU", "Close-Up", Sizes},
    {"MCU", "Medium Close-Up", Sizes},
    {"MS", "Medium Shot", Sizes},
    {"MLS", "Medium Long Shot", Sizes},
    {"LS", "Long Shot", Sizes},
    {"ELS", "Extreme Long Shot", Sizes},
    {"SNG", "Single Shot", Sizes},
    {"TWO", "Two Shot", Sizes},
    {"THR", "Three Shot", Sizes},
    {"GRP", "Group Shot", Sizes},
    {"OTS", "Over The Shoulder", Functions},
    {"RAM", "Right-Angle Master", Functions},
    {"INS", "Insert", Functions},
    {"POV", "Point Of View", Functions},
    {"REA", "Reaction Shot", Functions},
    {"ES", "Establishing Shot", Functions},
    {"MAP", "Master Push", Functions},
    {"CLP", "Close Push", Functions},
    {"CRP", "Slow Creep", Functions},
    {"SRC", "Pan Search", Functions},
    {"LOW", "Low Angle", Functions},
    {"BE", "Bird's Eye View", Functions},
    {"DWN", "Straight Down", Functions},
    {"UP", "Straight Up", Functions},
    {"DS", "Deep Staging", Functions},
});

constexpr QSizeF digitSize(60, 80);
constexpr double digitFontSize = 76;

QImage MakeBlackSquare(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

StaticAssets::StaticAssets()
    : lineOnePixel(MakeBlackSquare(1)), lineTwoPixels(MakeBlackSquare(2)), faceLineBitmapData(lineOnePixel) {}

std::span<const ShotType> StaticAssets::ShotTypes() {
    return shotTypes;
}

QString StaticAssets::ResolveShotType(const QString& code) {
    if (code.isEmpty())
        return {};
    const auto found =
        std::ranges::find_if(shotTypes, [&](const ShotType& type) { return code == type.code; });
    return found == shotTypes.end() ? code : found->name;
}

QImage StaticAssets::WhiteNumber(int digit) const {
    if (digit < 0 || digit > 9)
        return {};
    QImage& picture = bitmapWhiteNumbers[digit];
    if (picture.isNull()) {
        Label label(QString::number(digit),
                    {.size = digitFontSize, .bold = true, .color = Qt::white, .align = TextAlign::Center});
        label.SetWidth(digitSize.width());
        picture = label.Snapshot({QPointF(0, -6), digitSize}, 1);
    }
    return picture;
}
