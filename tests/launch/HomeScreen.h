/*
 * Starts the program on its home screen and gives tests the means to find icons, work the open
 * dialog and leave an unsaved scene behind. A scene is recognized by its mark, the x position of
 * one object, which can be read again after saving and loading. Lookups throw when they find
 * nothing, so a missing icon fails the test with its name.
 */
#pragma once

#include "BottomBar/BottomBar.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchIcon.h"
#include "Launch/LaunchScreen.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/VectorImage.h"
#include "support/Paths.h"
#include "support/SceneFolder.h"

/// The home screen, with a "Templates" folder of the test's own.
class HomeScreen : public SceneFolder {
protected:
    void SetUp() override {
        // Templates and settings are put in place before the launch, so that the program finds
        // them when it starts.
        QDir().mkpath(HomePath("Installation/Templates/Factory Templates"));
        QFile::copy(SourcePath("assets/settings.ini"), HomePath("Installation/settings.ini"));
        Launch();
    }

    void Launch(const Device& device = Device::Desktop({2200, 1000})) {
        Start(device);
        Wait(1300);
    }
    void GoHome() {
        PressKey(Qt::Key_Back);
        Wait(800);
    }

    LaunchIcon& Icon(const QString& caption) const {
        for (LaunchIcon* icon : Doc().launchScreen->Icons()) {
            if (icon->Caption() == caption)
                return *icon;
        }
        throw std::runtime_error("No icon reads " + caption.toStdString());
    }
    QStringList Captions() const {
        QStringList captions;
        for (const LaunchIcon* icon : Doc().launchScreen->Icons())
            captions << icon->Caption();
        return captions;
    }
    QString Status() const { return Doc().bottomBar->PlainText(); }

    /// Taps the icon of the open dialog that shows this artwork.
    void TapArtwork(const char* name) {
        std::vector<Element*> open{&Dialog()};
        // Searches the dialog level by level. Children are appended during the loop, which can
        // move the vector's storage, so it goes by index and not by iterator.
        for (std::size_t next = 0; next < open.size(); ++next) {
            const auto* image = dynamic_cast<VectorImage*>(open[next]);
            if (image && image->GetArtwork() == Artwork::Icon(name))
                return Tap(*image);
            if (const auto* group = dynamic_cast<Group*>(open[next]))
                std::ranges::copy(group->Children(), std::back_inserter(open));
        }
        throw std::runtime_error(std::string("No icon shows ") + name);
    }
    void Enter(const QString& name) {
        // The line break at the end submits the name like the return key.
        Retype(name + '\n');
        Settle();
    }

    /// Leaves an unsaved scene that `Mark` tells from every other, and returns to the home screen.
    void EditUnsavedScene(double mark) {
        Do([&] {
            Doc().DefaultDocument();
            Doc().SetMajorMode(MajorMode::Editor);
        });
        SetMark(mark);
        GoHome();
    }
    void SetMark(double mark) {
        Do([&] {
            Object("firstcharacter").SetX(mark);
            // The move becomes part of the scene's saved state before anything else happens to it.
            Doc().undo->SaveState();
        });
    }
    double Mark() const { return Object("firstcharacter").X(); }

    /// The text of a scene file with that mark.
    QByteArray SceneWith(double mark) {
        // Going home writes the unsaved scene to the default file, which is read here. The call
        // therefore replaces the current scene and that file, and ends on the home screen.
        EditUnsavedScene(mark);
        return Content(FileEssentials::defaultFilename);
    }
};
