/*
 * Shows the current page as the button's icon and opens a menu to choose, rename, automate or
 * reset pages. The icon is read from the document's `pages`, which must therefore exist before the
 * button is made.
 */
#include "BottomBar/BottomPageButton.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Pages.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogBox.h"

#include <algorithm>

namespace {

constexpr double menuWidth = 350;
constexpr int minListedPages = 5;
constexpr int pageRadioGroup = 1;

} // namespace

BottomPageButton::BottomPageButton(BottomBar& theBar) : BottomButton(theBar, {}) {
    AutoUpdateBitmap();
}

void BottomPageButton::AutoUpdateBitmap() {
    SetIcon(Pages::GetPageIcon(theDoc.pages->CurrentPage(), false));
}

void BottomPageButton::Action(bool /*force*/) {
    theDoc.Trace();
    DialogBox* menu = OpenMenu("Pages", menuWidth);
    if (!menu)
        return;

    // One empty page beyond the last that is in use.
    const int highestInUse = theDoc.canvas->FindActivePages().topPageNumber + 1;
    // A `topPageNumber` of 6 lists pages 1 to 8, and one of 1 still lists five. `std::clamp` needs
    // `minListedPages` to be no greater than `Pages::maxPageNames`.
    const int listed = std::clamp(highestInUse + 1, minListedPages, Pages::maxPageNames);
    // Page 0 stands for all pages, so page numbers start at 1 while `pageNames` is indexed from 0.
    AddPageRow(*menu, 0, "All Pages");
    for (int page = 1; page <= listed; ++page)
        AddPageRow(*menu, page, theDoc.sceneSettings->pageNames.value(page - 1));

    menu->AddSection("Actions");
    menu->AddRow("Rename Current Page...", Bind([this] { theDoc.pages->RenameCurrentPage(); }));
    menu->AddRow("Automate Pages...", Bind([this] { theDoc.pages->BuildAutomatePagesMenu(); }));
    menu->AddRow("Reset All...", Bind([this] { theDoc.pages->ResetAll(); }));
    menu->Build();
}

void BottomPageButton::AddPageRow(DialogBox& menu, int page, const QString& title) {
    // The page is captured by value because the choice is made after this call has returned.
    menu.AddRadio(title, pageRadioGroup, page == theDoc.pages->CurrentPage(),
                  Bind([this, page] { theDoc.pages->SetCurrentPage(page); }),
                  theDoc.pages->GetPageRowIcon(page));
}
