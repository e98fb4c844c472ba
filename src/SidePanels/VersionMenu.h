#pragma once

#include "Dialog/DialogBox.h"

class ShotListCamera;
class ShotVersion;

/// The dialog that edits a shot version and its shot: a main page of values, each of which slides to
/// its own page and back. It keeps no state, so every callback carries a copy, bound to the version.
class VersionMenu {
public:
    /// Both delete a version that has no shot, and then show nothing.
    static void OpenAtLabel(ShotVersion& version);
    static void VersionMenuAtShotListPosition(ShotVersion& version);

private:
    /// One of the texts that all versions of a shot share.
    struct ShotField {
        const char* rowTitle;
        const char* pageTitle;
        QString ShotListCamera::*text;
        Capitalization capitalization;
        const char* note;
    };
    static const std::array<ShotField, 3> shotFields;

    VersionMenu(ShotVersion& version, DialogBox& box);

    static bool EnsureShot(ShotVersion& version);
    ShotListCamera& Shot() const;

    // The main page (VersionMenu.cpp)
    void ImplementVersionMenu(bool fromList) const;
    void ReturnToMainPage() const;
    void AddNumberRows() const;
    void AddVersionRows() const;
    void AddShotRows() const;
    void AddActionRows(bool fromList) const;
    template <class Page>
    NormalMenuItem& AddPageRow(const QString& title, Page page) const;

    // The edit pages (VersionMenuPages.cpp)
    void MenuEditCameraNumber() const;
    void MenuPickCameraNumber() const;
    void MenuTypeCameraNumber() const;
    void AssignNewCameraNumber(int number) const;
    void MenuEditVersionNumber() const;
    void AssignVersionNumber(int number) const;
    void MenuEditNickname() const;
    void MenuEditDescription() const;
    void MenuEditShotType() const;
    void MenuEditLens() const;
    void MenuGeneralShotField(const ShotField& field) const;
    void MenuShowFields() const;

    void BeginPage(const QString& title) const;
    void QuickLabel(const QString& text) const;
    NormalMenuItem& AddNumberCell(const QString& text, bool current, Callback<> choose) const;
    /// A text box over "OK" and "Cancel", both of which lead back to the main page.
    MenuTextBox& AddEntry(const QString& text, int lines, Callback<void(const QString&)> accept) const;
    MenuTextBox& AddNumberEntry(const QString& text, Callback<void(const QString&)> accept) const;
    MenuTextBox& AddVersionText(QString& field, int lines) const;
    void FinishEdit(bool wholeShot = false) const;

    Document& theDoc;
    ShotVersion& version;
    DialogBox& box;
};
