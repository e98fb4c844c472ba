// What a shot's card shows: its title and its content.

#include "SidePanels/Arranger/ShotListCamera.h"

#include "Core/Document.h"
#include "Dialog/DynamicAssets.h"
#include "Dialog/StaticAssets.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Color.h"
#include "SidePanels/Arranger/Arranger.h"
#include "SidePanels/TextPrinter.h"
#include "Toolbox/ColorUtility.h"

namespace {

// The title. Sizes are layout units.
constexpr double numberFontSize = 25;
constexpr double numberDarkening = 0.7;
constexpr double numberColumnWidth = 40;
// The plain column has room for this many characters; each further one widens it by one of the two
// widths below.
constexpr qsizetype numberColumnCharacters = 2;
constexpr double extraLetterWidth = 13;
constexpr double extraDigitWidth = 23;
constexpr double dividerAlpha = 0.2;
constexpr double descriptionIndent = 10;
constexpr double descriptionFontSize = 18;
constexpr double descriptionLineHeight = 1.05;
constexpr double titleTextDrop = 3;
/// In pixels.
constexpr double smallestFontSize = 8;
/// As many as a title holds in the smallest font, on a phone too.
constexpr int smallestFontLines = 3;

// The content.
constexpr double leftMargin = 14;
constexpr double rightMargin = 7;
constexpr double spaceAboveVersion = 10;
constexpr double spaceAboveDescription = 4;
constexpr double spaceAboveDetails = 5;
constexpr double spaceBelowVersion = 3;
constexpr double spaceAboveShotTexts = 7;
constexpr double nameFontSize = 16;
constexpr double longTextFontSize = 15;
constexpr double detailFontSize = 12;
constexpr TextPrinter::IconStyle badgeStyle{.height = 22, .raise = 5, .opacity = 0.85};
constexpr TextPrinter::IconStyle smallIcon{.height = 12, .raise = 2, .air = 3};
constexpr TextPrinter::IconStyle largeIcon{.height = 14, .raise = 3, .air = 3};

// An empty text prints nothing at all, so no icon or gap is left standing alone.
void PrintDetail(TextPrinter& printer, const Artwork& icon, const TextPrinter::IconStyle& iconStyle,
                 TextPrinter::IconTiming timing, const QString& text) {
    if (text.isEmpty())
        return;
    printer.PrintIcon(Create<VectorImage>(icon), iconStyle, timing);
    printer.PrintText(text);
    printer.WhiteSpace();
}

} // namespace

void ShotListCamera::InitTitle() {
    ArrangerItem::InitTitle();
    cameraNumberLabel.SetStyle({.size = std::floor(Units(numberFontSize)), .bold = true});
    lineImage.SetBackground(Rgb(TextPrinter::defaultColor, dividerAlpha));
    // Rounding down could leave no width at a small scale: 0.8 pixels would become 0, so the
    // divider is kept at 1.
    lineImage.SetSize(std::max(std::floor(Units(1)), 1.0), titleHeight);
}

void ShotListCamera::BuildTitle() {
    ArrangerItem::BuildTitle();
    const Versions versions = SortedVersions();
    // A shot has no versions between its creation and the moment one is given its id. The
    // description and colour then stay as they were.
    if (versions.empty())
        return;

    const ShotVersion& first = *versions.front();
    // The nickname wins, then the shot type's text; if both are empty, AutoNickname supplies
    // "Untitled Shot".
    const QString name = first.versionNickname.isEmpty()
                             ? StaticAssets::ResolveShotType(first.versionShotType)
                             : first.versionNickname;
    descriptionLabel.SetText(NoReturn(AutoNickname(name)));
    if (const Camera* camera = first.FindCamera())
        cameraColorIndex = camera->ColorIndex();
}

// The order matters: the number's text decides the column's width, the column decides how wide the
// description is, and that width decides how the description wraps and which font size fits.
void ShotListCamera::RenderTitle() {
    UpdateCameraNumber();
    SetTitleWidths();
    AlignDescription();
}

void ShotListCamera::UpdateCameraNumber() {
    const quint32 color = Document::cameraColors.at(cameraColorIndex).rgb;
    SetSelectionColors(color);
    // Made at rendering time rather than in BuildTitle, so a rendering picks up the scene's
    // present numbering scheme.
    cameraNumberLabel.SetText(theDoc.MakeCameraNumber(shotCameraNumber));
    cameraNumberLabel.SetColor(Rgb(ColorUtility(color).Factor(numberDarkening)));
}

void ShotListCamera::SetTitleWidths() {
    const bool letters = theDoc.GetCameraNumberType() == CameraNumberType::Letter;
    // Clamped at 0 so that a one-character number doesn't narrow the column.
    const auto extraCharacters =
        std::max<qsizetype>(cameraNumberLabel.Text().size() - numberColumnCharacters, 0);
    // A three-character number has one extra character: 40 + 23 = 63 units with digits, 40 + 13 =
    // 53 with letters. Rounding puts the divider on a whole pixel.
    const double column =
        std::round(Units(numberColumnWidth + static_cast<double>(extraCharacters) *
                                                 (letters ? extraLetterWidth : extraDigitWidth)));

    cameraNumberLabel.SetPosition((column - cameraNumberLabel.TextSize().width()) / 2,
                                  TextTop(cameraNumberLabel));
    lineImage.SetX(column);
    descriptionLabel.SetX(column + Units(descriptionIndent));
    // Kept at 1 pixel or more, even when a wide number column leaves no room before the drag
    // handle.
    descriptionLabel.SetWidth(std::max(TitleTextRight() - descriptionLabel.X(), 1.0));
}

void ShotListCamera::AlignDescription() {
    TextStyle style{.size = std::floor(Units(descriptionFontSize)),
                    .bold = true,
                    .color = Rgb(TextPrinter::defaultColor),
                    .lineHeight = descriptionLineHeight};
    // Lifts the line limit that an earlier rendering may have set; with it in place, the height
    // measured below would be that of the cut text and a long description would seem to fit.
    descriptionLabel.SetMaxLines(0);
    descriptionLabel.SetStyle(style);
    const auto overflows = [this] {
        return descriptionLabel.TextSize().height() >= titleHeight - Units(titleTextDrop);
    };
    // Shrinks one pixel at a time and measures again, since a smaller font also wraps differently.
    // The size starts as a whole number, so it stops at 8 at the latest; a starting size of 8 or
    // less isn't reduced.
    while (overflows() && style.size > smallestFontSize) {
        style.size -= 1;
        descriptionLabel.SetStyle(style);
    }
    // Still too tall in the smallest size, so the text is cut by lines instead.
    if (overflows())
        descriptionLabel.SetMaxLines(smallestFontLines);
    descriptionLabel.SetY(TextTop(descriptionLabel));
}

double ShotListCamera::TextTop(const Label& label) const {
    // Centres the text, moved down by half the drop: with a title of 40 pixels, a drop of 3 and a
    // text of 20, the top is (43 - 20) / 2 = 11.5 rather than 10. A text that passes the overflow
    // test above starts below the drop and ends above the title's bottom edge.
    return (titleHeight + Units(titleTextDrop) - label.TextSize().height()) / 2;
}

void ShotListCamera::RenderContent() {
    theDoc.Trace();
    // Each rendering starts from nothing; without this, a new printer would be stacked on the
    // previous one.
    content.RemoveAllChildren();
    auto& printer = content.Add<TextPrinter>(content.Width(), theArranger.localScale);
    printer.SetLeftMarginPixels(leftMargin);
    printer.SetRightMarginPixels(rightMargin);

    const Versions versions = SortedVersions();
    // The bounds enclose all that PrintVersion prints, including the space above and the divider,
    // so consecutive rows meet without a gap. The shot texts come after the last row and belong to
    // none.
    for (ShotVersion* version : versions) {
        version->shotListYStart = printer.CurrentY();
        PrintVersion(printer, *version, versions.size() > 1);
        version->shotListYEnd = printer.CurrentY();
    }
    if (HasShotTexts())
        PrintShotTexts(printer);

    printer.EndPrinting();
    content.SetHeight(printer.Height());
    // The bounds have just been rewritten, so a highlight that is showing has to be moved to the
    // new ones.
    PlaceSelectionBar();
}

void ShotListCamera::PrintVersion(TextPrinter& printer, const ShotVersion& version, bool several) const {
    printer.VerticalSpace(spaceAboveVersion);
    printer.PrintIcon(Create<Bitmap>(theDoc.dynamicAssets->MakeVersionIcon(version.versionNumber)),
                      badgeStyle);
    printer.WhiteSpace();
    printer.SetStyle(nameFontSize, true);
    // With several versions, a missing nickname reads "Untitled Version"; a lone version reads
    // "Untitled Shot".
    printer.PrintText(NoReturn(AutoNickname(version.versionNickname, several)));
    printer.CarriageReturn();

    if (!version.versionDescription.isEmpty()) {
        printer.VerticalSpace(spaceAboveDescription);
        printer.SetStyle(longTextFontSize);
        printer.PrintText(NoReturn(version.versionDescription));
        printer.CarriageReturn();
    }
    // A lens of 0 counts as none. Without lens and type the whole line is left out, along with the
    // space above it.
    if (version.versionLens != 0 || !version.versionShotType.isEmpty())
        PrintLensAndType(printer, version);

    // The texts belong to the shot, so this holds for each of its versions alike: with shot texts
    // present, none gets the extra space before its divider.
    if (!HasShotTexts())
        printer.VerticalSpace(spaceBelowVersion);
    printer.HorizontalDivider();
}

void ShotListCamera::PrintLensAndType(TextPrinter& printer, const ShotVersion& version) const {
    const StaticAssets& assets = *theDoc.staticAssets;
    constexpr auto atOnce = TextPrinter::IconTiming::AtOnce;
    printer.VerticalSpace(spaceAboveDetails);
    printer.SetStyle(detailFontSize);
    if (version.versionLens != 0)
        PrintDetail(printer, assets.shotIconLens, smallIcon, atOnce, version.LensText() + ' ');
    if (!version.versionShotType.isEmpty())
        PrintDetail(printer, assets.shotIconFraming, smallIcon, atOnce,
                    ShotVersion::TypeText(version.versionShotType));
    printer.CarriageReturn();
}

void ShotListCamera::PrintShotTexts(TextPrinter& printer) const {
    const StaticAssets& assets = *theDoc.staticAssets;
    constexpr auto withText = TextPrinter::IconTiming::WithNextWord;
    printer.VerticalSpace(spaceAboveShotTexts);
    printer.SetStyle(detailFontSize);
    // The three details follow one another in the same flow of text; the carriage return comes
    // only after the last.
    PrintDetail(printer, assets.shotIconProps, smallIcon, withText, NoReturn(shotProps));
    PrintDetail(printer, assets.shotIconEquipment, largeIcon, withText, NoReturn(shotEquipment));
    PrintDetail(printer, assets.shotIconCrew, largeIcon, withText, NoReturn(shotCrew));
    printer.CarriageReturn();
    printer.HorizontalDivider();
}

// Decides both whether the closing section is printed and how the versions above it are spaced, so
// the two must use this same test.
bool ShotListCamera::HasShotTexts() const {
    return !shotProps.isEmpty() || !shotEquipment.isEmpty() || !shotCrew.isEmpty();
}
