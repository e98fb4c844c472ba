/*
 * Fills the dialogs from which the user adds things to the stage or gives an existing object
 * another type. A chooser is opened, filled with the cells of one family and then built, in that
 * order. Most cells carry a finished CreateRequest, which a press hands to the chooser's callback.
 * When adding, that callback is MenuAddNewAction; when retyping, it is the caller's own. The same
 * filling code serves both, and the `adding` flag holds back the cells that make sense only for
 * something new.
 */
#include "Canvas/CanvasMenus.h"

#include "Canvas/Canvas.h"
#include "Canvas/ChooserIcon.h"
#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/StaticAssets.h"
#include "Pictures/CameraModule.h"

namespace {

constexpr double stageMenuWidth = 250;
constexpr double chooserWidth = 650;
constexpr double chooserCellWidth = 80;

struct AddRow {
    const char* title;
    ObjectFamily family;
};

// The rows appear in this order. The Opening family has no row, because its entries are listed
// under "Add Set...". Keep the count equal to the list: a larger one would still compile and leave
// rows with a null title.
constexpr std::array<AddRow, 6> addRows{{
    {"Add Character...", ObjectFamily::Characters},
    {"Add Camera...", ObjectFamily::Cameras},
    {"Add Prop...", ObjectFamily::Props},
    {"Add Set...", ObjectFamily::Set},
    {"Add Lighting...", ObjectFamily::Lighting},
    {"Add Annotation...", ObjectFamily::Annotations},
}};

constexpr auto imagePropTutorialText =
    "To use images as props, select a PNG file with transparency...\n\n"
    "TIP: To reduce file-size, duplicate props inside the app if you need copies, don't import the image a "
    "second time.\n\n"
    "TIP: Disable \"Scalable\" when you've found the right prop size.";

} // namespace

/// A type chooser while it is being filled.
struct CanvasMenus::Chooser {
    /// What picking the request does.
    Callback<> Pick(CreateRequest request) const {
        // The request is this method's own copy, and any location already in it is overwritten.
        // The chooser's location must therefore be set before the first cell is added.
        request.location = location;
        // Callback and request are captured by value, because the chooser is a local of the method
        // that fills it and is gone by the time a cell is pressed.
        return menus.Bind([picked = callback, request] { picked(request); });
    }

    void AddCell(const QString& label, const RowIcon& icon, Callback<> action) {
        box.AddTile(label, icon, columns, std::move(action));
    }

    // Menus and box are only borrowed. The box outlives the chooser: MenuChooseObjectType returns
    // it after filling it.
    const CanvasMenus& menus;
    DialogBox& box;
    int columns = 1;
    PickCallback callback;
    std::optional<QPointF> location;
};

CanvasMenus::CanvasMenus(Canvas& theCanvas) : theCanvas(theCanvas), theDoc(theCanvas.theDoc) {}

void CanvasMenus::HoldTap(QPointF stagePoint) {
    theDoc.Trace();
    // Holds the same point twice, in stage coordinates and in the canvas's own.
    const Location location(stagePoint, theCanvas.GlobalToLocal(stagePoint));
    auto& box =
        DialogBox::Open(theDoc, "Stage", stageMenuWidth, Modality::Modeless, Placement::Mouse, location);
    MakeAddNewMenus(box, location, Placement::AddCallout);
    MakeOthersMenus(box, stagePoint);
    box.Build();
}

void CanvasMenus::MakeAddNewMenus(DialogBox& dialog, const Location& location, Placement placement) {
    for (const AddRow& row : addRows) {
        // Captures copies of the row and the location. `location` refers to a variable of the
        // caller, in HoldTap a local, which no longer exists when the row is pressed.
        const auto open = Bind([=, this] { MenuAddNew(row.family, location, placement); });
        dialog.AddRow(row.title, open, {"MenuAdd", 0.6}).softDestruct = true;
    }
}

void CanvasMenus::MakeOthersMenus(DialogBox& dialog, std::optional<QPointF> stagePoint) {
    dialog.AddSection("Others");
    dialog.AddRow("Background Image...", Bind([this] { MenuBackgroundImage(); }));
    if (theDoc.cameraModule->cameraAvailable)
        dialog.AddRow("Director's Viewfinder...", Bind([=, this] { MenuDirectorsViewfinder(stagePoint); }));
}

// The stage point has two uses: it anchors the dialog and, unless the placement is `Above`,
// becomes the location of each request. MenuAddNewAction then builds at once instead of asking for
// a tap.
void CanvasMenus::MenuAddNew(ObjectFamily family, const Location& location, Placement placement) {
    theDoc.Trace();
    const auto add = Bind([this](const CreateRequest& request) { MenuAddNewAction(request); });
    Chooser chooser = OpenChooser("Add New", add, placement, location.StagePoint());
    AddFamilyCells(chooser, family, true);
    chooser.box.Build();
}

// Passes no anchor, so the dialog is centred and its requests have no location. The box is already
// built when it is returned.
DialogBox& CanvasMenus::MenuChooseObjectType(const QString& title, PickCallback callback,
                                             ObjectFamily retypeFamily) {
    theDoc.Trace();
    Chooser chooser = OpenChooser(title, std::move(callback));
    AddFamilyCells(chooser, retypeFamily, false);
    chooser.box.Build();
    return chooser.box;
}

// On a phone each placement gives way to the centre and a close box is shown. The location below
// still depends on the placement asked for, so a chooser opened from the toolbar of a phone goes
// on to ask for a tap.
CanvasMenus::Chooser CanvasMenus::OpenChooser(const QString& title, PickCallback callback,
                                              Placement placement, std::optional<QPointF> anchor) {
    const bool onPhone = theDoc.screen->smartPhone;
    auto& box = DialogBox::Open(theDoc, title, chooserWidth, Modality::Modeless,
                                onPhone ? Placement::Center : placement, anchor ? Anchor(*anchor) : Anchor());
    box.alternateBackground = StaticAssets::alternateDialogBackground;
    box.closeBoxShow = onPhone;
    // The cell width is scaled and then rounded down: at a local scale of 1.33, 80 becomes 106.4
    // and Modulus receives 106.
    return {.menus = *this,
            .box = box,
            .columns = box.Modulus(std::floor(chooserCellWidth * box.LocalScale())),
            .callback = std::move(callback),
            // Above the toolbar the anchor is the button, no place on the diagram.
            .location = placement == Placement::Above ? std::nullopt : anchor};
}

// With `adding` false, the image prop, wall tool, openings under Set and speed rail are left out,
// so that an object can change only to an entry of the family given.
void CanvasMenus::AddFamilyCells(Chooser& chooser, ObjectFamily family, bool adding) {
    switch (family) {
    case ObjectFamily::Characters: AddCharacterCells(chooser); break;
    case ObjectFamily::Cameras: AddCameraCells(chooser); break;
    case ObjectFamily::Props:
        if (adding)
            AddImagePropCell(chooser);
        AddCatalogueCells(chooser, family, "Prop");
        break;
    case ObjectFamily::Set:
        if (adding) {
            // Starts the tool directly instead of using Pick, since a wall is drawn tap by tap and
            // not built from a request.
            chooser.AddCell("Wall Tool", {"ChooserWallTool", 0.8}, Bind([this] { WallTool(); }));
            AddCatalogueCells(chooser, ObjectFamily::Opening, "Set Piece");
        }
        // Adding to the set lists the wall tool, then the openings, then the set pieces. `family`
        // is still Set here, so the shared case below adds the last group. Retyping a set piece
        // gets that group alone.
        [[fallthrough]];
    case ObjectFamily::Opening: AddCatalogueCells(chooser, family, "Set Piece"); break;
    case ObjectFamily::Lighting:
        AddCatalogueCells(chooser, family, "Lighting");
        if (adding) {
            // Not a catalogue entry, so the request has no key or scale of its own. LayRail gives
            // the new rail its shape.
            chooser.AddCell("Virtual Speed Rail", {"ChooserSpeedRail", 0.8},
                            chooser.Pick({.type = ObjectKind::SpeedRail, .typeName = "Virtual Speed Rail"}));
        }
        break;
    case ObjectFamily::Annotations: AddAnnotationCells(chooser); break;
    // These leave the chooser without cells; the callers build it all the same.
    case ObjectFamily::None:
    case ObjectFamily::Disabled: break;
    }
}

// Lists the male figures in palette order, then the female ones in the same order. The request
// holds the colour's index, which is later passed to SetColor, so the cells must follow the order
// of Document::colors.
void CanvasMenus::AddCharacterCells(Chooser& chooser) {
    for (const bool female : {false, true}) {
        for (int index = 0; index < Palette::colorCount; ++index) {
            const ObjectColor& color = Document::colors[index];
            const CreateRequest request{.type = ObjectKind::Character,
                                        .typeName = "Character",
                                        .colorIndex = index,
                                        .female = female};
            chooser.AddCell(QString(color.name) + (female ? " Female" : " Male"),
                            {female ? "ChooserFemale" : "ChooserMale", 0.7, color.Tint()},
                            chooser.Pick(request));
        }
    }
}

void CanvasMenus::AddCameraCells(Chooser& chooser) {
    // Cameras have their own colour table but share the palette's count, so the table needs at
    // least that many entries.
    for (int index = 0; index < Palette::colorCount; ++index) {
        const CameraColor& color = Document::cameraColors[index];
        const char* icon = color.style == 1 ? "ChooserVideoCamera" : "ChooserPaperCamera";
        chooser.AddCell(
            color.name, {icon, 0.8, color.Tint()},
            chooser.Pick({.type = ObjectKind::Camera, .typeName = "Camera", .colorIndex = index}));
    }
}

// `typeName` is the general word used in the prompt, not the entry's name: whichever prop is
// picked, the user reads "Add Prop Where?".
void CanvasMenus::AddCatalogueCells(Chooser& chooser, ObjectFamily family, const QString& typeName) {
    for (const CatalogueEntry& entry : GetGenericObjects(family)) {
        const CreateRequest request{.type = entry.type,
                                    .typeName = typeName,
                                    .key = entry.key,
                                    .objScaleX = entry.objScaleX,
                                    .objScaleY = entry.objScaleY,
                                    .preferredRotation = entry.preferredRotation};
        chooser.AddCell(entry.name, ChooserIcon(entry), chooser.Pick(request));
    }
}

void CanvasMenus::AddImagePropCell(Chooser& chooser) {
    Callback<> action = chooser.Pick(
        {.type = ObjectKind::ImageProp, .typeName = "Image Prop", .postAction = PostAction::Browse});
    // The preference is read while the chooser is filled, not when the cell is pressed. `proceed =
    // action` copies the plain pick before the assignment replaces it; a capture by reference
    // would make the alert lead back to itself.
    if (!theDoc.preferences->Get(Pref::imagePropTutorial))
        action = Bind([this, proceed = action] { ImagePropTutorialAlert(proceed); });
    chooser.AddCell("Image Prop", {"ChooserStoryboard", 0.8}, action);
}

void CanvasMenus::AddAnnotationCells(Chooser& chooser) {
    // Capturing by reference is enough here, as the lambda is used only during this call. The
    // callbacks it returns hold their own copies.
    const auto pick = [&](ObjectKind type, PostAction action) {
        return chooser.Pick({.type = type, .typeName = ObjectKindName(type), .postAction = action});
    };
    chooser.AddCell("Caption", {"ChooserCaption", 0.65}, pick(ObjectKind::Caption, PostAction::EnterText));
    chooser.AddCell("Storyboard Image", {"ChooserStoryboard", 0.8},
                    pick(ObjectKind::Storyboard, PostAction::Browse));
    // Makes the same kind of object as the cell before it; only the action afterwards differs, and
    // that one needs a camera.
    if (theDoc.cameraModule->cameraAvailable) {
        chooser.AddCell("Director's Viewfinder Image", {"ChooserViewfinder", 0.7},
                        pick(ObjectKind::Storyboard, PostAction::Snapshot));
    }
}

std::vector<CatalogueEntry> CanvasMenus::GetGenericObjects(ObjectFamily family) const {
    std::vector<CatalogueEntry> entries;
    std::ranges::copy_if(theDoc.genericObjects, std::back_inserter(entries),
                         [&](const CatalogueEntry& entry) { return entry.family == family; });
    // Entries with equal sequence keep their catalogue order: A, B and C with 20, 10 and 20 come
    // out as B, A, C.
    std::ranges::stable_sort(entries, {}, &CatalogueEntry::sequence);
    return entries;
}

void CanvasMenus::ImagePropTutorialAlert(Callback<> proceed) {
    theDoc.Trace();
    // The number is the button's place in the list below, so "Begin" must stay first.
    const auto submit = Bind([proceed = std::move(proceed)](int button) {
        if (button == 0)
            proceed();
    });
    DialogAlert::Ask(theDoc, "Image Props", imagePropTutorialText, {"Begin", "Cancel"}, submit,
                     AlertSize::Large, Modality::Modal);
    // Set whatever the answer is, so "Cancel" also counts as having seen the tutorial.
    theDoc.preferences->Set(Pref::imagePropTutorial, true);
}
