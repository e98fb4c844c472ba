/*
 * Builds a menu with one row for each stored freeze, and acts on the row that is tapped. `Action`
 * fills `freezeRows` so that a row's position there equals its index in the snapshot list, and
 * `MenuSnapshotSelect` turns the tapped row back into that index to delete or recall. Both lists
 * must therefore lose the same entry together.
 */
#include "BottomBar/BottomSnapshotsButton.h"

#include "Core/Document.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Platform/Clock.h"
#include "Platform/Host.h"

#include <QLocale>

#include <algorithm>
#include <chrono>

namespace {

constexpr double menuWidth = 320;
/// The end of a row within which a tap deletes.
constexpr double deleteZoneWidth = 50;

// Times before 1970 count as 0 and times in the future as now, so an age is never negative.
QString AgeText(qint64 snapshotTime, const QDateTime& now) {
    using namespace std::chrono;
    // The time comes from a file, and may lie anywhere.
    const qint64 time = std::clamp<qint64>(snapshotTime, 0, now.toMSecsSinceEpoch());
    const milliseconds age(now.toMSecsSinceEpoch() - time);
    // Whole units are rounded down: 59.9 minutes gives "59 Minutes Ago", and 90 minutes gives "1
    // Hours Ago". From 24 hours on, the date is shown.
    if (age < hours(1))
        return QString("%1 Minutes Ago").arg(floor<minutes>(age).count());
    if (age < days(1))
        return QString("%1 Hours Ago").arg(floor<hours>(age).count());
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(time), QLocale::ShortFormat);
}

} // namespace

BottomSnapshotsButton::BottomSnapshotsButton(BottomBar& theBar)
    : BottomButton(theBar, {.icon = "ToolbarFreeze"}) {}

void BottomSnapshotsButton::Action(bool /*force*/) {
    theDoc.Trace();
    DialogBox* menu = OpenMenu("Scene Freeze", menuWidth);
    if (!menu)
        return;
    AddCenteredText(*menu, "Freeze a copy of the scene you can return to.", 12, 9);
    menu->AddRow("Add Scene Freeze...", Bind([this] { MenuAddSnapshot(); }), {"MenuAdd", 0.6});

    const std::vector<SnapshotInfo> freezes = theDoc.snapshots->GetSnapshotList();
    if (!freezes.empty())
        menu->AddSection("Scene Freezes");
    freezeRows.assign(freezes.size(), nullptr);
    // Runs backwards, so the last stored freeze comes first in the menu while its row still goes
    // to its own index. The index is signed, which lets an empty list end the loop at -1.
    for (auto index = std::ssize(freezes) - 1; index >= 0; --index)
        freezeRows[index] = AddFreezeRow(*menu, freezes[index]);
    menu->Build();
}

NormalMenuItem& BottomSnapshotsButton::AddFreezeRow(DialogBox& menu, const SnapshotInfo& freeze) {
    NormalMenuItem& row = menu.AddRow(freeze.snapshotName);
    row.MakeMenu(freeze.snapshotName, row.Bind([this, &menu, &row] { MenuSnapshotSelect(menu, row); }));
    row.subTitle = AgeText(freeze.snapshotTime, theDoc.host.GetClock().CurrentDateTime());
    row.hasCheckbox = true;
    row.visualStyle = MarkStyle::Delete;
    return row;
}

void BottomSnapshotsButton::MenuSnapshotSelect(DialogBox& menu, NormalMenuItem& row) {
    theDoc.Trace();
    // Looked up at the time of the tap, since each deletion moves the later rows down by one
    // index.
    const auto place = std::ranges::find(freezeRows, &row, &Ref<NormalMenuItem>::Get);
    const auto index = static_cast<int>(place - freezeRows.begin());
    if (place == freezeRows.end())
        return;

    // With an item width of 320 and a scale of 1, a press at x = 271 deletes, and one at 270
    // recalls.
    if (row.GlobalToLocal(row.MouseDownPoint()).x() > row.ItemWidth() - deleteZoneWidth * menu.LocalScale()) {
        freezeRows.erase(place);
        menu.RemoveItem(row);
        theDoc.snapshots->RemoveSnapshot(index);
    } else {
        menu.SelfDestruct();
        theDoc.snapshots->RecallSnapshotByIndex("Recalling", index,
                                                Bind([this] { theDoc.undo->SaveState(); }));
    }
}

void BottomSnapshotsButton::MenuAddSnapshot() {
    theDoc.QuickAlert("Feature Deprecated",
                      "The Scene Freeze feature is going away. To create multiple versions "
                      "of a scene, please use Organize Scenes -> Save As...");
}
