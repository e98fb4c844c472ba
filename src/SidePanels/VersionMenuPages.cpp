// The pages that the version menu's rows slide to.

#include "SidePanels/VersionMenu.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneSettings.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/StaticAssets.h"
#include "Objects/ShotVersion.h"
#include "Platform/Numbers.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"
#include "Toolbox/StringUtils.h"

#include <limits>

namespace {

constexpr int cellsPerLine = 5;
constexpr double refusalToastWidth = 350;
/// Lets the picker fit into the main page's height without scrolling.
constexpr double pickerButtonMargin = 10;
constexpr double entryTopMargin = 10;
constexpr int nicknameLines = 2;
constexpr int longTextLines = 5;
constexpr int shotTypeRadioGroup = 1;

struct LabelSwitch {
    const char* title;
    bool SceneSettings::*shown;
};

// Pairs a row title with a pointer to the setting it switches, so that MenuShowFields() can treat
// the fields alike; a further field needs one more entry and a larger array size.
constexpr std::array<LabelSwitch, 7> labelSwitches{{
    {"Show Shot Number", &SceneSettings::showFieldShotNumber},
    {"Show Nickname", &SceneSettings::showFieldNickname},
    {"Show Shot Type", &SceneSettings::showFieldType},
    {"Show Lens", &SceneSettings::showFieldLens},
    {"Show Props", &SceneSettings::showFieldProps},
    {"Show Equipment", &SceneSettings::showFieldEquipment},
    {"Show Crew", &SceneSettings::showFieldCrew},
}};

bool IsPadded(ShotNumbering scheme) {
    return scheme == ShotNumbering::CamNumberPadded || scheme == ShotNumbering::ShotNumberPadded;
}

// The hint follows the way numbers are typed and, for plain numbers, whether they are padded.
// Letter yields an empty string, for which MenuTypeCameraNumber() adds no text.
QString TypingHint(CameraNumberType type, ShotNumbering scheme) {
    switch (type) {
    case CameraNumberType::Number:
        return IsPadded(scheme) ? "Shot Number (0001-9999)" : "Shot Number (1-9999)";
    case CameraNumberType::LetterNumber:
        return "Shot Group/Number (A-1, A-2, A-3 or A1, A2, A3), Upper or Lower Case";
    case CameraNumberType::NumberLetter:
        return "Shot Group/Number (1-A, 1-B, 1-C or 1A, 1B, 1C), Upper or Lower Case";
    case CameraNumberType::Letter: break;
    }
    return {};
}

/// 0, which is no lens, for what is not a usable number.
int ParseLens(const QString& text) {
    const double number = Numbers::Parse(text).value_or(0);
    // The range check comes before the cast because converting a double that does not fit into an
    // int is undefined. A NaN fails the comparison too and gives 0, and fractions are cut off:
    // 35.7 becomes 35.
    return std::abs(number) <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
}

} // namespace

void VersionMenu::BeginPage(const QString& title) const {
    box.SetTitle(title);
    box.ShowBackButton(version.Bind([*this](DialogBox&) { ReturnToMainPage(); }));
}

void VersionMenu::QuickLabel(const QString& text) const {
    box.AddText(text, true);
}

NormalMenuItem& VersionMenu::AddNumberCell(const QString& text, bool current, Callback<> choose) const {
    // The choice is stored before the main page is rebuilt, so that page already shows the new
    // number.
    NormalMenuItem& cell = box.AddRow(text, version.Bind([*this, choose = std::move(choose)] {
        choose();
        ReturnToMainPage();
    }));
    cell.slideExit = Slide::Back;
    cell.percentageWidth = 1.0 / cellsPerLine;
    cell.textCenter = true;
    cell.markFont = true;
    cell.isToggle = current;
    cell.checkState = current;
    cell.itemSelectable = !current;
    return cell;
}

// The text reaches accept in one of two ways, by OK or by a dismissal after a change, while Cancel
// drops it. The return to the main page is handled here, so accept has to deal with nothing but
// the text.
MenuTextBox& VersionMenu::AddEntry(const QString& text, int lines,
                                   Callback<void(const QString&)> accept) const {
    const Ref<MenuTextBox> entry = box.AddTextBox(text, lines);
    entry->topMargin = entryTopMargin;
    // Takes accept by copy, which has to happen before it is moved into the dismiss callback
    // below. Button 0 is the first in the list, OK.
    const auto answer = [*this, entry, accept](int button) {
        if (button == 0)
            accept(entry->Text());
        ReturnToMainPage();
    };
    box.AddButtons({"OK", "Cancel"}, version.Bind(answer)).slideExit = Slide::Back;
    // A tap beside the menu keeps a changed text; once the page has gone, the row has left the box.
    box.dismissCallback = version.Bind([entry, accept = std::move(accept)] {
        // The comparison keeps an untouched text from being stored again and from adding an undo
        // step.
        if (entry && entry->Parent() && entry->Text() != entry->preFilledText)
            accept(entry->Text());
    });
    return *entry;
}

MenuTextBox& VersionMenu::AddNumberEntry(const QString& text, Callback<void(const QString&)> accept) const {
    MenuTextBox& entry = AddEntry(text, 1, std::move(accept));
    entry.centerText = true;
    entry.largerFont = true;
    entry.softKeyboardType = SoftKeyboard::Numeric;
    entry.autoCapitalize = Capitalization::None;
    return entry;
}

MenuTextBox& VersionMenu::AddVersionText(QString& field, int lines) const {
    // The callback writes through this reference later, so field must be a member of the version
    // it is bound to, not a local string.
    MenuTextBox& entry = AddEntry(field, lines, version.Bind([*this, &field](const QString& text) {
        field = StringUtils::SuperTrim(text);
        FinishEdit();
    }));
    entry.cursorAtEnd = !theDoc.screen->smartPhone;
    return entry;
}

// Common end of an edit. The new value must be stored before the call, and the undo state is saved
// last so that it includes what the cleanup changes. The pages set wholeShot for the shared texts,
// and for type and lens while the label shows them.
void VersionMenu::FinishEdit(bool wholeShot) const {
    version.VersionEditCleanup(wholeShot);
    theDoc.undo->SaveState();
}

void VersionMenu::MenuEditCameraNumber() const {
    theDoc.Trace();
    const ShotNumbering scheme = theDoc.sceneSettings->shotNumbering;
    // The grid of cells is offered just for numbering that is neither padded nor multicam and
    // whose highest number still fits; one number above the limit leads to the text box instead.
    if (IsPadded(scheme) || IsMulticam(scheme) ||
        theDoc.shotList->MaxShotNumber() > ShotListCamera::maxTouchableShotNumber)
        MenuTypeCameraNumber();
    else
        MenuPickCameraNumber();
}

void VersionMenu::MenuPickCameraNumber() const {
    const QString name = theDoc.GetCameraNumberName();
    BeginPage("Edit Camera " + name);
    if (!theDoc.screen->smartPhone)
        QuickLabel("\rChange the camera " + name.toLower() + ":\r\r");

    for (int number = 0; number <= ShotListCamera::maxTouchableShotNumber; ++number) {
        AddNumberCell(theDoc.MakeCameraNumber(number), number == Shot().shotCameraNumber,
                      version.Bind([*this, number] { AssignNewCameraNumber(number); }));
    }
    MenuButtonRow& typeRow =
        box.AddButtons({"Type..."}, version.Bind([*this](int) { MenuTypeCameraNumber(); }));
    typeRow.slideExit = Slide::Forward;
    typeRow.rowMargin = pickerButtonMargin;
    box.Build();
}

void VersionMenu::MenuTypeCameraNumber() const {
    BeginPage("Edit Camera " + theDoc.GetCameraNumberName());
    const auto assign = [*this](const QString& text) {
        // A negative result means that the text is no shot number, while 0 is accepted. The main
        // page returns after a refusal too, so the message goes to a toast and not onto this page.
        if (const int number = theDoc.InterpretCameraNumber(text); number >= 0)
            AssignNewCameraNumber(number);
        else
            theDoc.alertFlash->FlashText(
                QString("\"%1\" is not a shot number. Nothing was changed.").arg(text), ToastStyle::Big,
                refusalToastWidth);
    };
    MenuTextBox& entry =
        AddNumberEntry(theDoc.MakeCameraNumber(Shot().shotCameraNumber), version.Bind(assign));

    const CameraNumberType type = theDoc.GetCameraNumberType();
    if (type != CameraNumberType::Number) {
        entry.softKeyboardType = SoftKeyboard::Default;
        entry.autoCapitalize = Capitalization::All;
    }
    if (const QString hint = TypingHint(type, theDoc.sceneSettings->shotNumbering); !hint.isEmpty())
        QuickLabel(hint);
    box.Build();
}

void VersionMenu::AssignNewCameraNumber(int number) const {
    theDoc.Trace();
    // The number belongs to the shot, so it is assigned by shot ID and not to this version alone.
    // The undo state is saved last, after the shot and the list have been told of the change.
    theDoc.shotList->AssignCameraNumber(version.ShotID(), number);
    Shot().ShotDataChanged();
    theDoc.shotList->MonitorSelection(&version);
    theDoc.undo->SaveState();
}

void VersionMenu::MenuEditVersionNumber() const {
    theDoc.Trace();
    const bool explain = !theDoc.screen->smartPhone;
    const QString name = Document::GetVersionNumberName();
    BeginPage("Edit Version " + name);
    if (explain)
        QuickLabel("\rChange the version " + name.toLower() + ":\r\r");

    const int count = Shot().NumShotVersions();
    // Rounds up to full lines: 7 versions give (7 + 4) / 5 = 2 lines, or 10 cells, of which 0 to 6
    // are enabled and 7 to 9 just fill the line.
    const int wholeLines = (count + cellsPerLine - 1) / cellsPerLine;
    for (int number = 0; number < wholeLines * cellsPerLine; ++number) {
        NormalMenuItem& cell =
            AddNumberCell(theDoc.MakeVersionNumber(number), number == version.versionNumber,
                          version.Bind([*this, number] { AssignVersionNumber(number); }));
        cell.itemEnabled = number < count;
    }

    if (explain)
        QuickLabel(QString("\rIf a %1 is already used, the other version will get an unused %1.")
                       .arg(name.toLower()));
    box.Build();
}

void VersionMenu::AssignVersionNumber(int number) const {
    theDoc.Trace();
    // Records the direction of the move and must be worked out before versionNumber is
    // overwritten: from 1 to 3 gives 1, from 3 to 1 gives -1. Two versions may share a number
    // until NormalizeVersionNumbers() has run.
    version.versionSubNumber = number > version.versionNumber ? 1 : -1;
    version.versionNumber = number;
    Shot().NormalizeVersionNumbers();
    Shot().VersionNumbersChanged();
    theDoc.shotList->MonitorSelection(&version, true);
    theDoc.undo->SaveState();
}

void VersionMenu::MenuEditNickname() const {
    theDoc.Trace();
    BeginPage("Edit Nickname");
    AddVersionText(version.versionNickname, nicknameLines).autoCapitalize = Capitalization::Word;
    QuickLabel("The Nickname is shown in the label next to the camera.");
    box.Build();
}

void VersionMenu::MenuEditDescription() const {
    theDoc.Trace();
    BeginPage("Long Description");
    AddVersionText(version.versionDescription, longTextLines).autoCapitalize = Capitalization::Sentence;
    QuickLabel("The Long Description is shown in the Shot List and in this menu.");
    box.Build();
}

void VersionMenu::MenuEditShotType() const {
    theDoc.Trace();
    BeginPage("Edit Shot Type");
    ShotCategory category = ShotCategory::None;
    for (const ShotType& type : StaticAssets::ShotTypes()) {
        // std::exchange returns the previous category and stores the new one, so the second test
        // already sees the new value. A heading is added where the category changes to something
        // other than None: None, Sizes, Sizes gets one, before the second type. Types of one
        // category must be adjacent, or its heading would repeat.
        if (std::exchange(category, type.category) != type.category && category != ShotCategory::None)
            box.AddSection(category == ShotCategory::Sizes ? "Shot Sizes" : "Shot Functions");

        const QString code = type.code;
        const auto choose = [*this, code] {
            version.versionShotType = code;
            FinishEdit(theDoc.sceneSettings->showFieldType);
            ReturnToMainPage();
        };
        NormalMenuItem& row =
            box.AddRadio(code.isEmpty() ? type.name : ShotVersion::TypeText(code), shotTypeRadioGroup,
                         code == version.versionShotType, version.Bind(choose));
        row.checkExit = true;
        row.slideExit = Slide::Back;
    }
    box.Build();
}

void VersionMenu::MenuEditLens() const {
    theDoc.Trace();
    BeginPage("Edit Lens");
    // 0 stands for no lens and is shown as an empty box; ParseLens() turns text without a usable
    // number back into 0.
    const QString current = version.versionLens == 0 ? QString() : QString::number(version.versionLens);
    AddNumberEntry(current, version.Bind([*this](const QString& text) {
        version.versionLens = ParseLens(text);
        FinishEdit(theDoc.sceneSettings->showFieldLens);
    }));
    QuickLabel("Enter lens length in MM. Only enter the numbers, \"MM\" is automatically added.");
    box.Build();
}

void VersionMenu::MenuGeneralShotField(const ShotField& field) const {
    theDoc.Trace();
    BeginPage(field.pageTitle);
    const auto store = [*this, &field](const QString& text) {
        // Writes through the member pointer into the shot as looked up at that moment. The
        // reference to field is still valid then, because its entry lives in the static table.
        Shot().*field.text = StringUtils::SuperTrim(text);
        FinishEdit(true);
    };
    AddEntry(Shot().*field.text, longTextLines, version.Bind(store)).autoCapitalize = field.capitalization;
    QuickLabel(field.note);
    box.Build();
}

void VersionMenu::MenuShowFields() const {
    theDoc.Trace();
    BeginPage("Show Fields In Label");
    for (const LabelSwitch& field : labelSwitches) {
        bool& shown = (*theDoc.sceneSettings).*field.shown;
        // The captured reference leads to the scene's own setting, so the switch writes straight
        // to it. The labels are rebuilt after the write, since they depend on the new value.
        box.AddCheck(field.title, shown, version.Bind([*this, &shown](bool on) {
            shown = on;
            theDoc.canvas->RebuildAllShotVersionLabels();
            theDoc.SetEdited();
        }));
    }
    box.Build();
}
