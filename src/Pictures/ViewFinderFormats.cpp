/*
 * Lets the user choose the film camera and the aspect ratio, and keeps both choices in the
 * preferences. A choice is written there first and then read back into the members by
 * LoadCurrentSettings, so stored and fresh values pass the same checks before the screen uses
 * them. The menus are filled from the formats list, which comes from a local file that a download
 * can replace. Each dialog opened here must be given to TakeInputBackAfter, or the viewfinder
 * would stay without its wheel and pinch input once the dialog closes.
 */
#include "Pictures/ViewFinder.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Dialog/StaticAssets.h"
#include "Platform/Display/Label.h"
#include "Platform/Host.h"
#include "Platform/Numbers.h"
#include "Platform/SafeFile.h"
#include "Platform/Settings.h"
#include "Toolbox/Constants.h"

namespace {

constexpr auto defaultCameraName = "Select Camera";
constexpr QSizeF defaultSensor(36, 24);
constexpr auto defaultAspectName = "TV Widescreen";
constexpr QSizeF defaultAspect(16, 9);
/// A custom side must be longer, in millimetres.
constexpr double smallestCustomSide = 0.1;

// Layout units.
constexpr double cameraMenuWidth = 500;
constexpr double aspectMenuWidth = 350;
constexpr double customDialogWidth = 270;
constexpr double customButtonWidth = 110;
constexpr double spaceAboveCaption = 12;
constexpr double spaceBelowCaption = 4;
constexpr double suggestOKWidth = 70;
constexpr double sendEmailWidth = 160;
constexpr double cancelDownloadWidth = 100;

void StoreCamera(Preferences& preferences, const QString& name, QSizeF sensor) {
    preferences.Set(Pref::viewfinderCameraName, name);
    preferences.Set(Pref::viewfinderCameraWidth, sensor.width());
    preferences.Set(Pref::viewfinderCameraHeight, sensor.height());
}

void StoreAspect(Preferences& preferences, const QString& name, QSizeF ratio) {
    preferences.Set(Pref::viewfinderAspectRatioName, name);
    preferences.Set(Pref::viewfinderAspectRatioWidth, ratio.width());
    preferences.Set(Pref::viewfinderAspectRatioHeight, ratio.height());
}

// Cuts and does not round: 23.456 becomes 2345.6, then 2345, and is shown as 23.45.
QString CutToHundredths(double value) {
    // 35.8 x 100 comes out a hair below 3580.
    constexpr double slack = 1e-6;
    return Numbers::Format(std::trunc(value * 100 + slack) / 100);
}

MenuTextBox& AddNumberEntry(DialogBox& box, const QString& label, double value) {
    AddCenteredText(box, label, spaceAboveCaption, spaceBelowCaption);
    MenuTextBox& entry = box.AddTextBox(CutToHundredths(value));
    entry.softKeyboardType = SoftKeyboard::Numeric;
    return entry;
}

} // namespace

// Fills in only what has never been stored, so a user's choice survives the next start. One key
// stands for its whole group of three, which works because StoreCamera and StoreAspect write name,
// width and height together.
void ViewFinder::InitDefaults() {
    Preferences& preferences = *theDoc.preferences;
    if (!preferences.Has(Pref::viewfinderCameraName))
        StoreCamera(preferences, defaultCameraName, defaultSensor);
    if (!preferences.Has(Pref::viewfinderAspectRatioWidth))
        StoreAspect(preferences, defaultAspectName, defaultAspect);
    preferences.SavePreferences();
}

void ViewFinder::LoadCameraFormats() {
    if (const auto json = SafeFile::Read(theDoc.files->cameraFormatsJSON))
        formats.Read(*json);
}

// Name and size are replaced together when the size fails its check, so the screen never shows one
// camera's name with another's measurements. Only the members are corrected; the preferences keep
// what they held. The check on the ratio matters because the masks and the snapshot height divide
// by its width.
void ViewFinder::LoadCurrentSettings() {
    const Preferences& preferences = *theDoc.preferences;
    chipName = preferences.Get(Pref::viewfinderCameraName);
    chipSize = {preferences.Get(Pref::viewfinderCameraWidth), preferences.Get(Pref::viewfinderCameraHeight)};
    if (!CameraFormats::IsSensorSize(chipSize)) {
        chipName = defaultCameraName;
        chipSize = defaultSensor;
    }

    aspectRatioName = preferences.Get(Pref::viewfinderAspectRatioName);
    aspectRatio = {preferences.Get(Pref::viewfinderAspectRatioWidth),
                   preferences.Get(Pref::viewfinderAspectRatioHeight)};
    if (!CameraFormats::IsAspectRatio(aspectRatio)) {
        aspectRatioName = defaultAspectName;
        aspectRatio = defaultAspect;
    }
}

void ViewFinder::SetCamera(const QString& name, QSizeF sensor) {
    StoreCamera(*theDoc.preferences, name, sensor);
    ChoiceChanged();
}

void ViewFinder::SetAspect(const QString& name, QSizeF ratio) {
    StoreAspect(*theDoc.preferences, name, ratio);
    ChoiceChanged();
}

// Saves before reloading, and refreshes the labels, masks and focal length only while a visit
// exists, since UpdateIndicators uses it without a test.
void ViewFinder::ChoiceChanged() {
    theDoc.Trace();
    theDoc.preferences->SavePreferences();
    LoadCurrentSettings();
    if (visit)
        UpdateIndicators();
}

// The three values go in with a single arg call, so a percent sign followed by a digit in a name
// is not taken for another placeholder.
QString ViewFinder::GetAspectText(QSizeF ratio, const QString& name) {
    return QString("Aspect: %1:%2 (%3)")
        .arg(Numbers::Format(ratio.width()), Numbers::Format(ratio.height()), name);
}

/// Closing any dialog clears the screen's take-overs.
void ViewFinder::TakeInputBackAfter(DialogBox& box) {
    // SetupMouseTakeovers returns at once without a visit, so a dialog that closes after the
    // screen has gone does not seize the input again.
    box.closeCallback = Bind([this] { SetupMouseTakeovers(); });
}

// The anchor is the middle of the text's top edge: for a text 200 wide it lies 100 to the right of
// the label's left edge. The box comes back unbuilt; the caller adds its rows and then calls
// Build.
DialogBox& ViewFinder::OpenMenuAbove(const Label& label, const QString& title, double width) {
    const QPointF topCenter = label.LocalToGlobal({label.TextSize().width() / 2, 0});
    auto& box = DialogBox::Open(theDoc, title, width, Modality::Modeless, Placement::Above, topCenter);
    TakeInputBackAfter(box);
    return box;
}

// The menu button comes here without passing through OpenOnTap, so both the visit and an open
// dialog are tested. AspectClick is reached only by a tap, where the visit has already been
// tested.
void ViewFinder::CameraClickImplement() {
    if (!visit || theDoc.currentDialog)
        return;
    theDoc.Trace();
    RenderVendorLevel(OpenMenuAbove(visit->camLabel, "Camera Format", cameraMenuWidth));
}

void ViewFinder::RenderVendorLevel(DialogBox& box) {
    // Each callback holds its own copy of the vendor, because the list may be read anew while the
    // menu is open and a reference into it would then dangle.
    for (const CameraFormats::Vendor& vendor : formats.vendors)
        box.AddSubMenu(vendor.name,
                       Bind([this, vendor](DialogBox& page) { RenderCameraLevel(page, vendor); }));
    box.AddSection("Configuration");
    box.AddRow("Download Camera Formats...", Bind([this] { StartGetFormatsData(); }));
    box.AddRow("Custom Format...", Bind([this] { MenuCustomFormat(); }));
    box.AddRow("Suggest Format...", Bind([this] { MenuSuggestFormat(); }));
    box.Build();
}

void ViewFinder::RenderCameraLevel(DialogBox& box, const CameraFormats::Vendor& vendor) {
    box.ShowBackButton(Bind([this](DialogBox& page) { RenderVendorLevel(page); }));
    // The cameras form one flat list and are matched to their vendor by id. The stored name joins
    // both parts, so camera "One" of vendor "Acme" becomes "Acme One".
    for (const CameraFormats::Model& model : formats.cameras) {
        if (model.vendor != vendor.id)
            continue;
        box.AddRow(model.camera, Bind([this, name = vendor.name + ' ' + model.camera, sensor = model.sensor] {
                       SetCamera(name, sensor);
                   }));
    }
    box.Build();
}

void ViewFinder::AspectClick() {
    if (theDoc.currentDialog)
        return;
    theDoc.Trace();
    DialogBox& box = OpenMenuAbove(visit->aspectLabel, "Aspect Ratio", aspectMenuWidth);
    for (const CameraFormats::AspectRatio& aspect : formats.aspectRatios) {
        box.AddRow(GetAspectText(aspect.ratio, aspect.name),
                   Bind([this, aspect] { SetAspect(aspect.name, aspect.ratio); }));
    }
    box.Build();
}

void ViewFinder::MenuCustomFormat() {
    theDoc.Trace();
    auto& box = DialogBox::Open(theDoc, "Custom Camera Format", customDialogWidth, Modality::Modeless);
    box.alternateBackground = StaticAssets::alternateDialogBackground;
    TakeInputBackAfter(box);

    // The entries start from the current sensor, cut to hundredths. Pressing OK without typing
    // therefore stores the cut values under the custom name: a width of 23.456 turns into 23.45.
    MenuTextBox& width = AddNumberEntry(box, "Width (mm)", chipSize.width());
    MenuTextBox& height = AddNumberEntry(box, "Height (mm)", chipSize.height());
    box.AddButtons(
        {{"OK", customButtonWidth}, {"Cancel", customButtonWidth}},
        Bind([this, width = Ref<MenuTextBox>(width), height = Ref<MenuTextBox>(height)](int button) {
            if (button == 0)
                CustomFormatOK(width->Text(), height->Text());
        }));
    box.Build();
    // Width is activated last and takes the focus; height is only made ready.
    height.ActivateTextBox(/*focus=*/false);
    width.ActivateTextBox();
}

// Text that is no number counts as 0 and fails the test, so "36" with "abc" changes nothing and
// the camera in use stays. The limit itself is refused too: a side of 0.1 is not enough, 0.11 is.
void ViewFinder::CustomFormatOK(const QString& widthText, const QString& heightText) {
    const QSizeF sensor(Numbers::Parse(widthText).value_or(0), Numbers::Parse(heightText).value_or(0));
    if (sensor.width() > smallestCustomSide && sensor.height() > smallestCustomSide)
        SetCamera("Custom Sensor", sensor);
}

bool ViewFinder::RequireAddress(const QString& address, const QString& key) {
    if (WebLinks::RequireAddress(theDoc, address, key))
        return true;
    // Relies on a dialog being open after the failed check, and arranges for the input to return
    // when that one closes.
    TakeInputBackAfter(*theDoc.currentDialog);
    return false;
}

void ViewFinder::MenuSuggestFormat() {
    theDoc.Trace();
    const QString address = theDoc.settings->supportEmail;
    if (!RequireAddress(address, "supportEmail"))
        return;

    const QString text = "If you have a suggestion for a camera format, please email us at " + address +
                         ".\r\rWe need the exact width and height in millimeters of the CCD or film negative "
                         "exposed area. We'll add it to the list!";
    const auto answered = Bind([this](int button) {
        if (button == 1)
            WebLinks::OpenSupportMail(theDoc, "Camera Format Suggestion");
    });
    TakeInputBackAfter(DialogAlert::Ask(theDoc, "Suggest Camera Format", text,
                                        {{"OK", suggestOKWidth}, {"Send Email...", sendEmailWidth}}, answered)
                           .Box());
}

void ViewFinder::StartGetFormatsData() {
    theDoc.Trace();
    theDoc.CloseDialog();
    // An earlier download is stopped first, so that its answer cannot arrive under the new alert.
    formatsRequest.Abort();
    if (!RequireAddress(theDoc.constants->feedsRoot, "apiBaseUrl"))
        return;

    // The alert has to exist before the request is sent, because LoadComplete hides it without
    // testing for it.
    downloadAlert =
        DialogAlert::Ask(theDoc, "Update", "Downloading Camera Formats...", {{"Cancel", cancelDownloadWidth}},
                         Bind([this](int) { formatsRequest.Abort(); }), AlertSize::Normal, Modality::Modal);
    downloadAlert->SetCancelButton(0);
    TakeInputBackAfter(downloadAlert->Box());

    formatsRequest =
        theDoc.host.Http().Send({.url = theDoc.constants->feedsRoot + "Plotvane/CameraFormats"},
                                Bind([this](const HttpResponse& response) { LoadComplete(response); }));
}

// The body is tried on a temporary CameraFormats first, so an answer that cannot be read leaves
// both the list in use and the stored file as they were.
void ViewFinder::LoadComplete(const HttpResponse& response) {
    theDoc.Trace();
    downloadAlert->Hide();
    // An error page must not replace a good list.
    if (!response.Succeeded() || !CameraFormats().Read(response.body)) {
        TakeInputBackAfter(DialogAlert::Inform(theDoc, "Network Error", "Error contacting Quillmoor").Box());
        return;
    }
    if (!SafeFile::Write(theDoc.files->cameraFormatsJSON, response.body))
        LoadCameraFormats();
}
