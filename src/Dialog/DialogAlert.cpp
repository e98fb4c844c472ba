/*
 * Fills a dialog box with a message, further elements and a row of buttons, and reports which
 * button closed it. `Create` opens the box and ties the alert to it; buttons and content are added
 * next, and `Show` comes last because it sizes the footer and builds the box. `Ask` runs that path
 * in one call. The header's height doubles as the cursor for stacking: what is added goes in at
 * that height and then increases it.
 */
#include "Dialog/DialogAlert.h"

#include "Core/Document.h"
#include "Core/StackTrace.h"
#include "Dialog/DialogBox.h"
#include "Dialog/ProgressBar.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"

namespace {

// Layout units.
constexpr double normalWidth = 380;
constexpr double largeWidth = 500;
constexpr double spareWidth = 30;
constexpr double buttonWidth = 120;
constexpr double buttonTop = 4;
constexpr double messageSize = 17;
constexpr double spaceAboveMessage = 12;
constexpr double spaceBelowMessage = 8;
constexpr double spaceAroundProgress = 10;

// Plain pixels: unlike the layout units above, these are used without the local scale.
constexpr double messageMarginPixels = 5;
constexpr double footerPaddingPixels = 20;

} // namespace

DialogAlert& DialogAlert::Inform(Document& theDoc, const QString& title, const QString& text) {
    return Ask(theDoc, title, text, {"OK"});
}

DialogAlert& DialogAlert::Ask(Document& theDoc, const QString& title, const QString& text,
                              const std::vector<ButtonSpec>& buttons, Answer callback, AlertSize size,
                              Modality modality) {
    DialogAlert& alert = Create(theDoc, title, text, std::move(callback), size, modality);
    for (const ButtonSpec& button : buttons)
        alert.RegisterButton(button.title, button.width);
    alert.Show();
    return alert;
}

DialogAlert& DialogAlert::Create(Document& theDoc, const QString& title, const QString& text, Answer callback,
                                 AlertSize size, Modality modality) {
    theDoc.Trace();
    auto& box = DialogBox::Open(theDoc, title, size == AlertSize::Large ? largeWidth : normalWidth, modality);
    // On a phone `Init` leaves only 10 units free; this raises that to 30, scaled here because
    // `LimitWidth` takes pixels.
    box.LimitWidth(theDoc.app.Width() - spareWidth * box.LocalScale());
    auto& alert = ::Create<DialogAlert>(box, text, std::move(callback));
    box.Adopt(alert);
    return alert;
}

DialogAlert::DialogAlert(DialogBox& box, const QString& text, Answer callback)
    : diag(box),
      header(box.GetHeaderGroup()),
      buttons(box.GetFooterGroup().Add<ButtonStrip>(box.LocalScale())),
      callback(std::move(callback)) {
    buttons.pressed.Connect(Bind([this](int index, PushButton& button) { ButtonTap(index, button); }));
    if (!text.isEmpty())
        AddMessage(text);
    // Added even without a text, so the header gets these 8 units in that case too.
    RegisterSpace(spaceBelowMessage);
}

void DialogAlert::AddMessage(const QString& text) {
    RegisterSpace(spaceAboveMessage);
    auto& label = header.Add<Label>(
        text,
        TextStyle{.size = messageSize * diag.LocalScale(), .color = Qt::white, .align = TextAlign::Center});
    // Set before `TextSize` is read below, since the width can change how the text breaks.
    label.SetWidth(header.Width() - 2 * messageMarginPixels);
    label.SetPosition(messageMarginPixels, std::round(header.Height()));
    header.SetHeight(header.Height() + label.TextSize().height());
}

PushButton& DialogAlert::RegisterButton(const QString& label, std::optional<double> width) {
    return buttons.RegisterButton(label, width.value_or(buttonWidth));
}

void DialogAlert::RegisterAddItem(ListItem& row) {
    diag.RegisterItemInHeader(row);
}

void DialogAlert::RegisterAddItem(Group& element) {
    element.SetY(header.Height());
    element.SetWidth(diag.DialogWidth() - 2 * element.X());
    header.AddChild(element);
    // The height is read after the width is set, as an element may change its height with it.
    header.SetHeight(header.Height() + element.Height());
}

void DialogAlert::RegisterSpace(double units) {
    header.SetHeight(header.Height() + units * diag.LocalScale());
}

ProgressBar& DialogAlert::AddProgressBar() {
    auto& bar = ::Create<ProgressBar>(diag);
    RegisterSpace(spaceAroundProgress);
    RegisterAddItem(bar);
    RegisterSpace(spaceAroundProgress);
    return bar;
}

void DialogAlert::SetCancelButton(int index) {
    // Having a `dismissCallback` also lets the box wait behind a later one. Buttons and `Hide` go
    // through `CloseAnswered`, which clears it, so a press is not reported twice.
    diag.dismissCallback = Bind([this, index] { callback(index); });
}

void DialogAlert::Show() {
    const double unit = diag.LocalScale();
    // Without buttons the footer is left alone.
    if (buttons.ChildCount() > 0) {
        buttons.SetY(std::round(buttonTop * unit));
        const double spacing = ButtonStrip::buttonSpacing * unit;
        // Shrinking comes first, so that the strip is arranged with its final widths.
        buttons.ShrinkToFit(diag.DialogWidth() - 2 * messageMarginPixels, spacing);
        buttons.Arrange(diag.DialogWidth(), spacing);
        diag.GetFooterGroup().SetHeight(ButtonStrip::buttonHeight * unit + footerPaddingPixels);
    }
    diag.Build();
}

void DialogAlert::Hide() {
    diag.CloseAnswered();
}

void DialogAlert::ButtonTap(int index, const PushButton& button) {
    // The box closes first, so that the callback can open another one without this closing getting
    // in its way.
    diag.CloseAnswered();
    if (!callback)
        return;
    diag.theDoc.stackTrace->Push("Alert: " + diag.Title());
    diag.theDoc.stackTrace->Push("Button: " + button.Caption());
    callback(index);
}
