/*
 * Builds one example of each kind of dialog and takes its picture on a desktop, a tablet and a
 * phone. The free functions fill a box with rows, and the fixture opens, checks, photographs and
 * closes each box before the next. The checks cover only the geometry, that is, whether the frame
 * fits the screen and its content stays inside the frame; the look itself is left to the
 * screenshots.
 */
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogHTML.h"
#include "Dialog/DialogTextEdit.h"
#include "Dialog/ProgressBar.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "dialog/Dialogs.h"

namespace {

// The Add calls return the row they made, and its options are set through that reference. This
// must happen before the box is built, which Open does after the filling function returns. Empty
// callbacks suffice because no row is chosen.
void AddTextRows(DialogBox& box) {
    box.closeBoxShow = true;
    box.ShowBackButton({});
    box.AddSection("Object");
    box.AddRow("Delete", {}, {"RowDelete", 0.6});
    box.AddSubMenu("Pages", {}).SetRightLabel("1, 3");
    box.AddRow("Typography", {}, {"RowLock", 0.7}).subTitle = "With a second, lighter line";
    box.AddRow("A title much too long for its row to hold");
    box.AddSubMenu("Disabled", {}, {"RowLock", 0.7}).itemEnabled = false;
    box.AddRow("Body text that wraps over more than one line.").textBlock = true;
    box.AddSeparator();
}

void AddMarkRows(DialogBox& box) {
    box.AddCheck("Checked", true, {});
    box.AddCheck("Unchecked", false, {});
    box.AddRadio("Chosen", 1, true, {});
    box.AddRadio("Not Chosen", 1, false, {});
    box.AddLevel("Level", 3, {});
    box.AddCheck("Unlocked", false, {}).visualStyle = MarkStyle::Lock;
    box.AddCheck("Snapshot", false, {}).visualStyle = MarkStyle::Delete;
}

void AddGrids(DialogBox& box) {
    // Five cells of a fifth of the width fill exactly one line. The third is the chosen one, and
    // the first shows an icon in its centre.
    for (int number = 0; number < 5; ++number) {
        auto& cell = box.AddToggle(QString::number(number), number == 2, {});
        cell.percentageWidth = 0.2;
        cell.textCenter = cell.markFont = true;
        if (number == 0) {
            cell.icon = {"RowDelete", 0.6};
            cell.iconCenter = true;
        }
    }
    for (const char* name : {"Camera", "A Longer Caption", "Storyboard"})
        box.AddTile(name, {"CameraBody", 0.7}, 3, {});
}

void AddForm(DialogBox& box) {
    box.AddText("Enter the name under which the scene will be known.").topMargin = 6;
    box.AddTextBox("Kitchen, night").topMargin = 8;
    box.AddButtons({{"OK", 110}, {"Cancel", 110}}, {});
}

class Gallery : public Dialogs {
protected:
    // The scale is passed on to the screenshots only; the device must already be running when this
    // is called. Nothing may stay open at the end, since the next round starts from the same
    // editor.
    void ShowEverything(const QString& deviceName, double scale) {
        // Finishes one dialog: lets it come to rest, so that no half-done movement is measured,
        // then checks, photographs and destroys it. The name is added to each failure, as the same
        // three checks run for every dialog.
        const auto look = [&](const QString& name) {
            Settle();
            const QRectF frame = Dialog().FrameBounds();
            EXPECT_GE(frame.top(), 0) << name.toStdString();
            EXPECT_LE(frame.bottom(), Doc().screen->effectiveHeight) << name.toStdString();
            // The bounds of everything in the dialog are compared with its frame, so a row or
            // label that sticks out fails here even if it is still on the screen.
            EXPECT_TRUE(frame.contains(Dialog().StageBounds())) << name.toStdString() << " overhangs";
            KeepScreenshot(QString("dialog-%1-%2").arg(deviceName, name), scale);
            Do([&] { Dialog().SelfDestruct(); });
        };
        Open(AddTextRows);
        look("texts");
        Open(AddMarkRows);
        look("marks");
        Open(AddGrids);
        look("grids");
        Open(AddForm);
        // The field is activated in a step of its own, after Open has built the box, so that the
        // picture shows it in editing state.
        Do([&] { Dialog().Items<MenuTextBox>().front()->ActivateTextBox(); });
        look("form");

        Do([&] {
            DialogAlert::Ask(Doc(), "Unsynced Changes",
                             "Some scenes have changed. Do you want to sync them first?",
                             {"Sync Now", "Quit", "Cancel"});
        });
        look("alert");
        Do([&] {
            auto& alert = DialogAlert::Create(Doc(), "Please Wait", "Opening Scene...");
            // The bar has to be added between Create and Show. At 0.4 the picture shows both its
            // filled and its empty part.
            alert.AddProgressBar().SetProgress(0.4);
            alert.Show();
        });
        look("progress");
        Do([&] {
            DialogTextEdit::Create(Doc(), "Edit Label", "Sarah", 3, {}, Object("firstcharacter"), "A note.");
        });
        look("prompt");
        Do([&] {
            auto& page = DialogHTML::Create(Doc(), "About", {.submitToSupportCallback = Note("submitted")});
            page.LoadString(DialogHTML::GetDocHeader() + "<p class='headline'>Headline</p><p>Text</p>" +
                            "<ul><li>One</li><li>Two</li></ul>" + DialogHTML::GetDocFooter());
            page.Show();
        });
        look("html");

        // Flashes are no dialogs and pass by themselves, so they skip the shared checks and are
        // photographed at once, without settling.
        Do([&] { Doc().alertFlash->FlashText("Not Allowed", ToastStyle::Big, 300); });
        KeepScreenshot(QString("dialog-%1-toast").arg(deviceName), scale);
        Do([&] { Doc().alertFlash->FlashText("Snapped", ToastStyle::Grey, 150, Doc().app.Rect().center()); });
        KeepScreenshot(QString("dialog-%1-bubble").arg(deviceName), scale);
        // Gives the last flash time to go, so that it does not appear in the pictures of the next
        // round.
        Wait(700);
    }
};

} // namespace

// The first two rounds use the same desktop editor and differ only in the scale of their pictures.
// Tablet and phone each need a new start, since the measures are set for the device at startup.
TEST_F(Gallery, EveryKindOfDialogFitsOnEveryKindOfScreen) {
    ShowEverything("desktop", 1);
    ShowEverything("desktop2x", 2);
    StartEditor(Device::Tablet());
    ShowEverything("tablet", 1);
    StartEditor(Device::Phone());
    ShowEverything("phone", 1);
}
