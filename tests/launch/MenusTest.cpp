/*
 * Drives the launcher's menus in a running app, choosing entries by caption, and checks what
 * follows: the dialog title, a stored preference, exported files or an address handed to the host.
 * The test steps run in order on one app, and a second Start or StartEditor begins a new launch.
 * Work that needs the network or drawn frames is awaited by polling for a dialog title, so a check
 * placed before that wait would look too early. The helpers of the fixture prepare the account and
 * the scene file that the sync tests need.
 */
#include "BottomBar/BottomBar.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchTutorialVideo.h"
#include "Platform/Display/PushButton.h"
#include "Platform/Display/Stage.h"
#include "Platform/SafeFile.h"
#include "Sync/QMRAccount.h"
#include "Sync/Sync.h"
#include "launch/SupportFixture.h"

#include <QDirIterator>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

namespace {

class Menus : public WithServices {
protected:
    // The app has to be started before the session is stored, since the preferences written to are
    // those of the running document. Opening the session on the test server and storing it
    // encrypted under the session key replaces going through the sign-in dialog.
    void StartSignedIn() {
        server.AddAccount({"ann", "secret"});
        Start();
        Do([&] { Doc().preferences->SetEncryptedStore(QMRAccount::sessionKey, server.OpenSession("ann")); });
    }
    void LeaveUnsyncedScene() {
        // SafeFile::Write gives back something that converts to true on failure, which is why
        // success is asserted as false. The file is written past the app, so it is a scene that no
        // sync has seen. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(SafeFile::Write(Doc().files->scenesDirectory + "/Bar.qmr", "<Scene/>"));
    }
    /// For jobs that need time to pass as well as the network or workers.
    void RunUntilDialog(const QString& title) {
        // Frames are stepped inside the condition, so each poll also moves the app on. Work done
        // frame by frame would stand still if the title alone were polled.
        WaitUntil([&] {
            StepFrames();
            return DialogTitle() == title;
        });
        Settle();
    }
    // Gives bare names from the export folder and its subfolders, so a test need not know where an
    // export puts its files. The same name in two subfolders would be listed twice. QDirIterator
    // promises no order, hence the unordered comparison where two files are expected.
    QStringList ExportedFiles() const {
        QStringList names;
        for (QDirIterator file(Doc().files->exportFolder, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();)
            names << file.nextFileInfo().fileName();
        return names;
    }
};

TEST_F(Menus, SupportAndTutorialEntriesOpenTheirAddresses) {
    Start();
    Use("Online Tutorial Videos", {"Shot List"});
    Use("About / Support", {"Forum Support"});
    Use("About / Support", {"Email Support", "Email"});
    QStringList opened;
    // The addresses are compared in encoded form, so the spaces of the mail subject have to appear
    // as %20.
    for (const QUrl& url : TheHost().openedUrls)
        opened << url.toEncoded();
    EXPECT_THAT(opened, ElementsAre(server.Url() + "/plotvane-videos.html?anchor=shotlist",
                                    "https://forum.example.org/",
                                    "mailto:help@example.org?subject=Plotvane%20" + Document::VersionInfo() +
                                        "%20%20Support"));

    Use("About / Support", {"About / Credits"});
    // A remaining "%%" would mean that a placeholder of the page's text had not been filled in.
    EXPECT_THAT(PageText(), AllOf(HasSubstr(Document::VersionInfo().toStdString() + " on Linux 6.1"),
                                  Not(HasSubstr("%%"))));
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(DialogTitle(), "");
}

TEST_F(Menus, AnEntryWithoutItsAddressNamesTheSetting) {
    const struct {
        QString icon;
        QStringList choices;
        QString key;
    } cases[] = {
        {"Online Tutorial Videos", {"Quick Start"}, "wwwBaseUrl"},
        {"About / Support", {"Check For Update"}, "wwwBaseUrl"},
        {"About / Support", {"Error Log", "Submit To Support"}, "wwwBaseUrl"},
        {"About / Support", {"Forum Support"}, "forumUrl"},
        {"About / Support", {"Email Support", "Email"}, "supportEmail"},
        {"Account", {"Sign In..."}, "apiBaseUrl"},
    };
    // All the settings are blank at once, so one start serves every row of the table. A message
    // that named the wrong key would be noticed, because the text must contain the row's own key:
    // for the forum entry it is Set "forumUrl".
    for (const auto& each : cases)
        SetSetting(each.key, "");
    Start();
    for (const auto& [icon, choices, key] : cases) {
        Use(icon, choices);
        EXPECT_TRUE(Shows("Set \"" + key + '"')) << qPrintable(choices.first());
    }
    KeepScreenshot("NoAddress");
    EXPECT_THAT(TheHost().openedUrls, IsEmpty());
}

TEST_F(Menus, TutorialsAreAdvertisedUntilSeenAndAgainAfterAReset) {
    Start();
    // Opening the list is enough to count as seen; no video is chosen. The second start then
    // proves that this was stored and did not merely stop the pulsing.
    Use("Online Tutorial Videos");
    EXPECT_FALSE(Doc().launchScreen->launchTutorialVideo->pulsating);
    Start();
    EXPECT_TRUE(Doc().preferences->Get(Pref::advertisedTutorials));

    Use("Settings");
    // On this default device the reset is the one row, whereas the tablet in the next test also
    // offers "Save Viewfinder Images" and "Full Screen".
    EXPECT_THAT(Rows(), ElementsAre("Reset Warnings"));
    Choose("Reset Warnings");
    EXPECT_FALSE(Doc().preferences->Get(Pref::advertisedTutorials));
    EXPECT_TRUE(Shows("Warnings Reset"));
}

TEST_F(Menus, ADevicesSettingsSurviveARestart) {
    const Device tablet = Device::Tablet().WithCamera();
    Start(tablet);
    Use("Settings", {"Save Viewfinder Images", "Full Screen"});
    EXPECT_EQ(DialogTitle(), "");
    Use("Share / Sync", {"Export Scene(s)...", "Sharing Panel", "Export Current Folder"});
    KeepScreenshot("ExportOnTablet");

    Start(tablet);
    // One tap on "Save Viewfinder Images" leaves autoAddCameraRoll off, while one tap on each of
    // the other three rows leaves its preference on. Reading them after the second start shows
    // that both states are kept.
    EXPECT_FALSE(Doc().preferences->Get(Pref::autoAddCameraRoll));
    EXPECT_TRUE(Doc().preferences->Get(Pref::fullScreen));
    EXPECT_TRUE(Doc().preferences->Get(Pref::sharingPanel));
    EXPECT_TRUE(Doc().preferences->Get(Pref::shareFolderMode));
}

TEST_F(Menus, ExportNeedsASceneAndAFormatAndMakesWhatIsTicked) {
    Start();
    Use("Share / Sync", {"Export Scene(s)...", "Export"});
    EXPECT_EQ(DialogTitle(), "No Scene File");

    // Starting in the editor provides a scene to export; the switch back to the launcher makes its
    // menu reachable again.
    StartEditor();
    Do([&] { Doc().SetMajorMode(MajorMode::Launcher); });
    // The tap on "Export As PDF" takes away the one format that was ticked. With none left, Export
    // closes the dialog and writes nothing. The next pass ticks two others and gets exactly those
    // two files, the Excel choice producing a .csv.
    Use("Share / Sync", {"Export Scene(s)...", "Export As PDF", "Export"});
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_THAT(ExportedFiles(), IsEmpty());

    Use("Share / Sync", {"Export Scene(s)...", "Export As Scene File", "Export As Excel", "Export"});
    RunUntilDialog("Export Complete");
    EXPECT_THAT(ExportedFiles(), UnorderedElementsAre("Untitled Scene.qmr", "Untitled Scene.csv"));
}

TEST_F(Menus, ADesktopKeepsItsExportAndQuitAtEveryWindowSize) {
    // Widths of tablets and phones among them.
    for (const QSize window : {QSize(800, 480), QSize(1024, 768), QSize(1136, 640), QSize(1600, 1000)}) {
        SCOPED_TRACE(window.width());
        StartEditor(Device::Desktop(window));
        // Clears what an earlier round exported. Without this a leftover CSV could satisfy the
        // check of the file names even if the present round wrote nothing.
        QDir(Doc().files->exportFolder).removeRecursively();
        // The formats are set directly instead of by tapping, because a tap toggles and its result
        // would depend on what the round before left behind.
        Do([&] {
            Doc().SetMajorMode(MajorMode::Launcher);
            Doc().preferences->Set(Pref::exportAsPDF, false);
            Doc().preferences->Set(Pref::exportAsCSV, true);
        });
        EXPECT_TRUE(Shows("Quit"));
        Use("Share / Sync", {"Export Scene(s)..."});
        EXPECT_FALSE(Shows("Export Method"));
        Choose("Export");
        RunUntilDialog("Export Complete");
        EXPECT_THAT(ExportedFiles(), ElementsAre("Untitled Scene.csv"));
        EXPECT_TRUE(Doc().files->exportFolder.startsWith(HomePath("Documents")))
            << Doc().files->exportFolder.toStdString();
    }
}

TEST_F(Menus, TheButtonsOfAnExportShowWholeInTheSmallestWindow) {
    // Searches the dialog breadth first: the list starts with the dialog itself, and each group
    // met appends its children to the end. The loop goes by index because appending may move the
    // vector's storage, which would invalidate iterators. A caption that is not found throws, so
    // the test fails instead of using a null pointer. The reference is used at once, before a
    // further choice can replace the dialog.
    const auto buttonOf = [&](const QString& caption) -> const PushButton& {
        std::vector<const Element*> open{&Dialog()};
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (const auto* button = dynamic_cast<const PushButton*>(open[next]);
                button && button->Caption() == caption)
                return *button;
            if (const auto* group = dynamic_cast<const Group*>(open[next]))
                std::ranges::copy(group->Children(), std::back_inserter(open));
        }
        throw std::runtime_error("No such button");
    };
    // A window of the smallest size, whether it started so small or was made so.
    for (const bool startsSmall : {false, true}) {
        StartEditor(Device::Desktop(startsSmall ? QSize(800, 480) : QSize(1280, 800)));
        Do([&] { Doc().SetMajorMode(MajorMode::Launcher); });
        // In the round that starts at 1280 x 800 this shrinks a running window; in the other the
        // size is already 800 x 480. Both must end with the same room for the buttons.
        TheHost().GetStage().Resize({800, 480}, 1);
        Wait(1000);
        Use("Share / Sync", {"Export Scene(s)..."});
        const QRectF room(0, 0, 800, 480 - Doc().bottomBar->bottomBarHeight);
        EXPECT_TRUE(room.contains(buttonOf("Export").StageBounds())) << startsSmall;
        // PDF has to be ticked, since that is what makes Export lead to a further dialog with "OK"
        // and "Cancel" of its own.
        ASSERT_TRUE(Doc().preferences->Get(Pref::exportAsPDF));
        Choose("Export");
        for (const char* caption : {"OK", "Cancel"})
            EXPECT_TRUE(room.contains(buttonOf(caption).StageBounds())) << startsSmall;
        Choose("Cancel");
    }
}

TEST_F(Menus, EveryLauncherDialogShowsItsTitleOnASmallScreen) {
    // The first is what a maximised window keeps of an 800 x 480 screen under a title bar.
    for (const QSize window : {QSize(800, 461), QSize(800, 480), QSize(1600, 1000)}) {
        StartEditor(Device::Desktop(window));
        Do([&] { Doc().SetMajorMode(MajorMode::Launcher); });
        // The room for a dialog is the window less the bottom bar, so a frame that reaches behind
        // the bar fails although it is still inside the window.
        const QRectF room(0, 0, window.width(), window.height() - Doc().bottomBar->bottomBarHeight);
        // The ASSERT returns from this lambda alone: with a wrong title the frame is not measured,
        // but the loop goes on to the next dialog. Top and bottom are compared separately before
        // the whole frame, so that a failure prints the numbers. The trace gives the height
        // because two of the windows share the width 800.
        const auto expectWhole = [&](const QString& title) {
            SCOPED_TRACE(QString("%1 at %2").arg(title).arg(window.height()).toStdString());
            ASSERT_EQ(DialogTitle(), title);
            const QRectF frame = Dialog().FrameBounds();
            EXPECT_GE(frame.top(), room.top());
            EXPECT_LE(frame.bottom(), room.bottom());
            EXPECT_TRUE(room.contains(frame));
        };
        const struct {
            QString caption;
            QStringList choices;
            QString title;
        } dialogs[] = {
            {"Share / Sync", {"Export Scene(s)..."}, "Export"},
            {"Open Scene", {}, "Open Scene..."},
            {"Settings", {}, "Settings"},
            {"Account", {}, "Account"},
            {"About / Support", {}, "About"},
        };
        for (const auto& dialog : dialogs) {
            Use(dialog.caption, dialog.choices);
            expectWhole(dialog.title);
            if (dialog.title == "Export") {
                Choose("Export");
                expectWhole("PDF Settings");
            }
        }
    }
}

TEST_F(Menus, TheSyncRowsFollowTheAccountAndTheMachine) {
    Start();
    Use("Share / Sync");
    EXPECT_EQ(Rows().last(), "Sync Setup...");
    Choose("Sync Setup...");
    EXPECT_TRUE(Rows().contains("Sign In..."));

    StartSignedIn();
    // "Auto Sync" is a switch within the list, so the dialog stays open after it.
    Use("Share / Sync", {"Auto Sync"});
    EXPECT_EQ(DialogTitle(), "Share / Sync");
    EXPECT_TRUE(Doc().preferences->Get(Pref::autoSync2));
    KeepScreenshot("ShareMenu");

    // The marker file is put in place before the start. With it the sync rows are gone and the
    // export row becomes the last.
    ASSERT_FALSE(SafeFile::Write(HomePath("Settings/.disableSync"), ""));
    Start();
    Use("Share / Sync");
    EXPECT_EQ(Rows().last(), "Export Scene(s)...");
}

TEST_F(Menus, SharingFoldersOffersToSyncFirst) {
    StartSignedIn();
    LeaveUnsyncedScene();
    // "Ignore" goes on without syncing, so the server must still hold no file after the cancel.
    // The second pass takes "Sync Now" and brings up the one waiting scene.
    Use("Share / Sync", {"Share Folders...", "Ignore", "Cancel"});
    EXPECT_THAT(server.Files("ann"), IsEmpty());

    Use("Share / Sync", {"Share Folders...", "Sync Now"});
    RunUntilDialog("Share Folders");
    EXPECT_EQ(server.Files("ann").size(), 1);
    KeepScreenshot("ShareFolders");
    Choose("Go To Website...");
    EXPECT_EQ(TheHost().openedUrls, QList{QUrl(server.Url() + "/plotvane-sync.html")});
}

TEST_F(Menus, SharingFoldersWaitsForARunningSyncAndStopsWithIt) {
    StartSignedIn();
    // The stalled listing keeps the first sync running while sharing is chosen. It is not released
    // afterwards, so the closing "Sync" dialog has to come from the cancel and not from a late
    // answer.
    server.Inject(Dev::Fault::Stall, "GetDirectoryListing");
    Use("Share / Sync", {"Sync Now"});
    Use("Share / Sync", {"Share Folders..."});
    EXPECT_TRUE(Shows("Waiting for sync to finish..."));
    Choose("Cancel");
    RunUntilDialog("Sync");
    EXPECT_TRUE(Shows("Sync did not run!"));
}

} // namespace
