/*
 * Builds the dialog for the PDF preferences and wires its rows so that a click writes to the
 * preferences directly. The dialog is modeless: ShowPDFSettings returns while it is still open,
 * and `accepted` runs later from the button row. PageRows ties two of the checks together, so that
 * one click may change both.
 */
#include "Export/PDFSettings.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/MenuButtonRow.h"

namespace {

constexpr double dialogWidth = 310;
constexpr int sortOrderGroup = 1;
// The index of the button that is registered first, so "OK" has to stay ahead of "Cancel".
constexpr int okButton = 0;

void AddPreferenceCheck(DialogBox& box, Preferences& preferences, const QString& title, Pref::Flag key) {
    box.AddCheck(title, preferences.Get(key),
                 box.Bind([&preferences, key](bool on) { preferences.Set(key, on); }));
}

/// The two rows that keep each other consistent: without split pages there is only the master page.
class PageRows : public Owner {
public:
    // The callback of each row reads the other row, and `noMaster` is not yet set while `split` is
    // being made. This works as long as the callbacks run on a click and not during construction.
    PageRows(DialogBox& box, Preferences& preferences)
        : preferences(preferences),
          split(box.AddCheck("Split Diagram Pages", preferences.Get(Pref::pdfSplitDiagramPages),
                             Bind([this](bool on) { Choose(on, on && noMaster->checkState); }))),
          noMaster(box.AddCheck("No Master Page", preferences.Get(Pref::pdfNoMasterPage),
                                Bind([this](bool on) { Choose(on || split->checkState, on); }))) {}

private:
    // Writes the state of both rows and both preferences together. With both checked, clearing the
    // split gives Choose(false, false); with both clear, checking "No Master Page" gives
    // Choose(true, true). A missing master page without split pages therefore cannot be chosen.
    void Choose(bool splitPages, bool noMasterPage) {
        split->SetChecked(splitPages);
        noMaster->SetChecked(noMasterPage);
        preferences.Set(Pref::pdfSplitDiagramPages, splitPages);
        preferences.Set(Pref::pdfNoMasterPage, noMasterPage);
    }

    Preferences& preferences;
    Ref<NormalMenuItem> split;
    Ref<NormalMenuItem> noMaster;
};

void AddSortOrder(DialogBox& box, Preferences& preferences, const QString& title, bool displayOrder) {
    box.AddRadio(title, sortOrderGroup, preferences.Get(Pref::shotListDisplayOrder) == displayOrder,
                 box.Bind([&preferences, displayOrder] {
                     preferences.Set(Pref::shotListDisplayOrder, displayOrder);
                     preferences.SavePreferences();
                 }));
}

} // namespace

void ShowPDFSettings(Document& theDoc, Callback<> accepted) {
    theDoc.Trace();
    Preferences& preferences = *theDoc.preferences;
    theDoc.screen->AutoCancelDialog();
    DialogBox& box = DialogBox::Open(theDoc, "PDF Settings", dialogWidth, Modality::Modeless);
    box.AddSection("Layout");
    AddPreferenceCheck(box, preferences, "Frame For Action", Pref::pdfFrameForAction);
    box.AddSection("Pages");
    // Adopted by the box, because the callbacks of the two rows are bound to this object and need
    // it while the dialog is open.
    box.Adopt(Create<PageRows>(box, preferences));
    box.AddSection("Shot List");
    AddPreferenceCheck(box, preferences, "Storyboards", Pref::pdfStoryboards);
    box.AddSection("Sort Order");
    AddSortOrder(box, preferences, "Shot Number", false);
    AddSortOrder(box, preferences, "Display Order", true);
    // Below the list, so that a small window has to scroll for the settings but never for the buttons.
    auto& buttons = ::Create<MenuButtonRow>(box);
    buttons.RegisterButton("OK");
    buttons.RegisterButton("Cancel");
    buttons.MakeMenu(box.Bind([accepted](int button) {
        if (button == okButton)
            accepted();
    }));
    box.RegisterItemInFooter(buttons);
    box.Build();
}
