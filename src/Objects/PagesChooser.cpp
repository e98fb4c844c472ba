/*
 * Offers a tick row for each page and writes the choice to the object's onPages as a
 * comma-separated list, in which an empty text stands for all pages. The rows are kept by page
 * number, and PagesDialogTap reads the choice back from their positions. While doConnected is on,
 * the choice goes to the whole group, otherwise to the object alone.
 */
#include "Objects/PagesChooser.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Pages.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"

namespace {

constexpr int minPageRows = 5;
constexpr int groupDepth = 99;

} // namespace

void PagesChooser::OpenPagesDialog(CanvasObject& object, DialogBox& dialog) {
    object.theDoc.Trace();
    auto& chooser = Create<PagesChooser>(object);
    dialog.Adopt(chooser);

    dialog.SetTitle("Pages");
    chooser.AddRows(dialog);
    dialog.ShowBackButton(object.Bind([&object](DialogBox& box) { object.ContextMenu({}, &box); }));
    dialog.Build();
}

// The object must stay first: AddRows reads its pages, and PagesDialogTap takes just the first
// member when the group is left out. The search result is filtered so that the object is not
// listed twice.
PagesChooser::PagesChooser(CanvasObject& object) : theDoc(object.theDoc), actionGroup{object} {
    for (CanvasObject* member :
         theDoc.canvas->GetObjectGroup(object, {}, {ObjectKind::AxisLine}, groupDepth)) {
        if (member != &object && member->Kind() == object.Kind())
            actionGroup.emplace_back(member);
    }
}

void PagesChooser::AddRows(DialogBox& dialog) {
    const QStringList ownPages = actionGroup.front()->onPages.split(',', Qt::SkipEmptyParts);
    const int highestUsed = static_cast<int>(theDoc.canvas->FindActivePages().activePages.size());
    // One row more than the pages in use, but at least 5: two pages in use give 5 rows, seven give
    // 8 if maxPageNames allows.
    const int topPage = std::clamp(highestUsed + 1, minPageRows, Pages::maxPageNames);

    dialog.AddSection("Pages");
    // Added before the numbered pages so that it becomes row 0.
    AddPageRow(dialog, Pages::masterPage, "All Pages", ownPages.isEmpty());
    // Page 1 has its name at index 0; a page beyond the list gets an empty name.
    for (int page = 1; page <= topPage; ++page)
        AddPageRow(dialog, page, theDoc.sceneSettings->pageNames.value(page - 1),
                   ownPages.contains(QString::number(page)));

    if (actionGroup.size() > 1) {
        dialog.AddSection("Group");
        dialog.AddCheck("Whole Group", theDoc.pages->doConnected,
                        Bind([this](bool whole) { theDoc.pages->doConnected = whole; }));
    }
    dialog.AddText("\nSelect which pages the object appears on. Objects can appear on multiple pages.", true);
}

void PagesChooser::AddPageRow(DialogBox& dialog, int page, const QString& name, bool checked) {
    const RowIcon icon = theDoc.pages->GetPageRowIcon(page);
    rows.emplace_back(
        dialog.AddCheck(name, checked, Bind([this, page](bool) { PagesDialogTap(page); }), icon));
}

void PagesChooser::PagesDialogTap(int page) {
    theDoc.Trace();
    QStringList chosen;
    // Ticks on 1 and 3 give "1,3". Tapping "All Pages" clears the other rows and leaves the list
    // empty, as does unticking the last page, and either way "All Pages" ends up ticked.
    for (int each = 1; each < std::ssize(rows); ++each) {
        if (page == Pages::masterPage)
            rows[each]->SetChecked(false);
        else if (rows[each]->checkState)
            chosen << QString::number(each);
    }
    rows[Pages::masterPage]->SetChecked(chosen.isEmpty());

    const std::size_t count = theDoc.pages->doConnected ? actionGroup.size() : 1;
    // Empty references are skipped.
    for (const Ref<CanvasObject>& member : std::span(actionGroup).first(count)) {
        if (member)
            member->onPages = chosen.join(',');
    }
    theDoc.pages->RefreshCanvas();
    theDoc.SetEdited();
}
