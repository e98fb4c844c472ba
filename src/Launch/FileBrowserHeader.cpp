/*
 * Builds the bar from icons and a framed name field, and turns taps and Enter into the signals
 * that the browser connects to. The two setters for naming and entry each store a flag, and
 * ColorLabel derives the colours from both, so they may be called in either order. The text field
 * is not a child of the bar: ShowTextArea has to place it on the stage.
 */
#include "Launch/FileBrowserHeader.h"

#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Host.h"

namespace {

// Layout units.
constexpr double barHeight = 45;
constexpr double roundIconSide = 0.8 * barHeight;
constexpr double iconGap = 15;
constexpr double frameHeight = 37;
constexpr double fontSize = 17;

// Applied to stage coordinates in ShowTextArea, so unlike the layout units it does not grow with
// the box.
constexpr double fieldIndentPixels = 6;
constexpr quint32 namingGround = 0xFFD272;
constexpr quint32 readOnlyText = 0x808080;
constexpr double disabledAlpha = 0.5;
constexpr ColorTransform pressedTint{0.6, 0.6, 0.6};

void Enable(VectorImage& icon, bool enable) {
    icon.SetPointerEnabled(enable);
    icon.SetAlpha(enable ? 1 : disabledAlpha);
}

} // namespace

FileBrowserHeader::FileBrowserHeader(const DialogBox& box)
    : field(box.theDoc.host.GetWindow(), /*multiLine=*/false) {
    const auto pixels = [&](double units) { return std::round(units * box.LocalScale()); };
    SetSize(std::round(box.DialogWidth()), pixels(barHeight));

    // At a scale of 1 the icons are 36 wide in a bar of 45. The right-hand icons are placed from
    // the right edge inwards, and the frame below takes what is left between them and the
    // add-folder icon.
    const double side = pixels(roundIconSide);
    const double gap = pixels(iconGap);
    addFolderIcon = AddIcon(addFolder, 0, Height());
    addFolderIcon->SetArtwork(Artwork::Icon("BrowserAddFolder"));
    cancelIcon = AddIcon(cancel, Width() - side, side);
    acceptIcon = AddIcon(accept, cancelIcon->X() - gap - side, side);

    frame.SetPosition(Height() + gap, pixels((barHeight - frameHeight) / 2));
    frame.SetSize(acceptIcon->X() - gap - frame.X(), pixels(frameHeight));
    frame.SetBackground(Qt::black);
    const double border = std::max(1.0, pixels(1));
    frameGround.SetPosition(border, border);
    frameGround.SetSize(frame.Width() - 2 * border, frame.Height() - 2 * border);

    field.SetFontSize(static_cast<int>(pixels(fontSize)));
    field.SetCapitalization(Capitalization::Word);
    field.submitted.Connect(Bind([this] {
        field.Blur();
        accept.Emit();
    }));
    // Needs both right-hand icons, which have no artwork until this call.
    SetNaming(false);
}

// The click handler keeps a reference to the signal, so the signal must live as long as the icon;
// the callers pass members of this header.
VectorImage& FileBrowserHeader::AddIcon(const Signal<>& action, double x, double side) {
    auto& icon = Add<VectorImage>(Artwork(), side, side);
    icon.SetPosition(x, std::floor((Height() - side) / 2));
    const auto tint = [&icon](ColorTransform colors) {
        return icon.Bind([&icon, colors](PointerEvent&) { icon.SetColorTransform(colors); });
    };
    icon.On(PointerEventType::Down, tint(pressedTint));
    icon.On(PointerEventType::Up, tint({}));
    // A press that slides off the icon must also lose its dark tint.
    icon.On(PointerEventType::Out, tint({}));
    icon.On(PointerEventType::Click, Bind([&action](PointerEvent&) { action.Emit(); }));
    return icon;
}

void FileBrowserHeader::ShowTextArea() {
    field.SetViewport(frameGround.StageBounds().adjusted(fieldIndentPixels, 0, -fieldIndentPixels, 0));
    field.Show();
    // A read-only field is shown without taking the focus.
    if (entryEnabled)
        field.Focus();
}

void FileBrowserHeader::ActivateLabel(Caret caret) {
    const int end = static_cast<int>(field.Text().size());
    field.Focus();
    // With "Take 1", SelectAll selects 0 to 6, while AtEnd selects 6 to 6, which is just a caret.
    field.Select(caret == Caret::SelectAll ? 0 : end, end);
}

void FileBrowserHeader::SetNaming(bool naming) {
    isNaming = naming;
    acceptIcon->SetArtwork(Artwork::Icon(naming ? "BrowserAcceptNaming" : "PromptOK"));
    cancelIcon->SetArtwork(Artwork::Icon(naming ? "BrowserCancelNaming" : "PromptCancel"));
    ColorLabel();
}

void FileBrowserHeader::EnableAddFolder(bool enable) {
    Enable(*addFolderIcon, enable);
}

void FileBrowserHeader::EnableEntry(bool enable) {
    entryEnabled = enable;
    Enable(*acceptIcon, enable);
    field.SetEditable(enable);
    ColorLabel();
}

void FileBrowserHeader::ColorLabel() {
    const QColor ground = isNaming ? Rgb(namingGround) : Qt::white;
    frameGround.SetBackground(ground);
    field.SetColors(entryEnabled ? Qt::black : Rgb(readOnlyText), ground);
}

QPointF FileBrowserHeader::FieldTop() const {
    return frame.LocalToGlobal({frame.Width() / 2, 0});
}
