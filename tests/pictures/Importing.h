/*
 * Provides the steps from which import tests are built: start on an empty diagram, ask for a
 * picture through the menus, answer the open file dialog, and read back the scene or its saved
 * file. An AskFor step has to come before ChooseFile or CancelFileDialog, since those answer the
 * dialog that it opened.
 */
#pragma once

#include "Core/Preferences.h"
#include "Objects/Storyboard.h"
#include "Pictures/PictureManager.h"
#include "Platform/SafeFile.h"
#include "canvas/Diagram.h"
#include "pictures/Photos.h"
#include "support/FakePickers.h"

/// An empty diagram into which pictures are brought.
class Importing : public Diagram {
protected:
    void SetUp() override { StartOn(Device::Desktop()); }

    // Can be called again within a test to restart on another device, and leaves the diagram empty
    // each time.
    void StartOn(const Device& device) {
        StartEditor(device);
        Arrange({});
    }

    PictureManager& Store() const { return *Doc().pictureManager; }
    // The object must carry a picture ID, or value() fails the test.
    const Picture& PictureOf(const CanvasObject& object) const {
        return Store().GetPictureByUniqueID(object.PictureUniqueID().value());
    }
    // An ID that the store does not know also yields a picture without data, so it counts as a
    // placeholder too.
    bool ShowsPlaceholder(const CanvasObject& object) const { return PictureOf(object).base64Data.isEmpty(); }
    // Relies on the last object in the list being the latest, and needs at least one of that kind.
    CanvasObject& Newest(const char* kind) const {
        const auto objects = ObjectsOfKind(kind);
        return *objects.at(objects.size() - 1);
    }
    Storyboard& Frame() const { return dynamic_cast<Storyboard&>(Newest("Storyboard")); }

    void AskForStoryboard(QPointF at = {}) { AddAt(at, "Add Annotation...", "Storyboard Image"); }
    void AskForBackground(const QString& source = "Import Image...") {
        HoldCanvas({300, 200});
        Choose("Background Image...");
        Choose(source);
    }

    /// Answers the open file dialog with a file of that content.
    void ChooseFile(const QByteArray& content, const QString& name = "photo.jpg") {
        // Write returns something that tests true on failure. In that case the assertion leaves
        // this method with the dialog still unanswered.
        ASSERT_FALSE(SafeFile::Write(HomePath(name), content));
        TheHost().fileDialog->Choose(HomePath(name));
        Settle();
    }
    void CancelFileDialog() {
        TheHost().fileDialog->Cancel();
        Settle();
    }

    /// Saves the scene and reads its file.
    XmlDocument SavedScene() {
        Do([&] { EXPECT_TRUE(Doc().SaveDocument()); });
        return XmlDocument::Parse(SafeFile::Read(Doc().preferences->ResolveCurrentFilename()).value())
            .value();
    }
    // Saves the scene as a side effect, and gives the IDs in the order of the file.
    QStringList SavedPictureIDs() {
        const XmlDocument scene = SavedScene();
        QStringList ids;
        for (const XmlNode picture : scene.Root().Child("Pictures").Children())
            ids << picture.Child("uniqueID").Text();
        return ids;
    }
};
