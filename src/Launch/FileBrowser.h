#pragma once

#include "Core/Realm.h"
#include "Launch/FileBrowserHeader.h"
#include "Launch/FolderListing.h"
#include "Platform/Display/TextStyle.h"
#include "Platform/SafeFile.h"

#include <QStringList>

class DialogBox;
class Document;
class Label;
class MenuButtonRow;
class PushButton;

enum class BrowserMode {
    Open,     ///< Picks a scene, the factory templates included.
    Save,     ///< Picks a folder and a name.
    Organize, ///< Makes folders and moves, renames and deletes; hands nothing back.
};

/// The program's own file dialog, over the scenes folder and the read-only factory templates. It starts
/// in the folder where it was last left, never reads a scene, and lives as long as its box.
class FileBrowser : public Owner {
public:
    /// The path is relative to its realm.
    using Answer = Callback<void(const QString& path, Realm realm)>;

    struct Request {
        QString title;
        BrowserMode mode = BrowserMode::Open;
        /// Called at most once, after the box has closed.
        Answer callback = {};
        /// Shown in a band under the list.
        QString warningText = {};
        quint32 warningColor = 0x962424;
        /// The extensions of the files that are listed; a saved name gets the first.
        QStringList fileTypes = {"qmr"};
    };

    /// Shows a browser in place of any open dialog.
    static FileBrowser& Create(Document& theDoc, const Request& request);

    FileBrowser(DialogBox& box, Request request);

private:
    /// What the name field is being used for.
    enum class LabelMode { Normal, Folder, Rename };
    enum class Phase { BrowsingSource, SelectingFiles, BrowsingDestination, Renaming };

    // The box and its list (FileBrowser.cpp)

    void BuildFrame();
    Label& AddBand(Group& area, const QColor& color, const QString& text, TextAlign align);
    void BuildDirectory();
    void ReloadDirectory();
    void ValidateLocation();
    void ReadEntries();
    void AddFolderRow(const FolderEntry& folder);
    void AddFileRow(const FolderEntry& file);
    void AddNoteRow(const QString& note);
    QString LocationText() const;
    bool IsFactoryFolder(const FolderEntry& entry) const;

    QString Location() const;
    Realm CurrentRealm() const;
    void SetLocation(const QString& location, Realm realm);
    /// The path of an entry of the folder shown, relative to the realm.
    QString PathOf(const QString& name) const;
    QString AbsolutePathOf(const QString& name) const;
    QString FolderShown() const { return AbsolutePathOf({}); }
    void DownLevel(const FolderEntry& folder);
    void UpLevel();
    void Navigate(const QString& location, Realm realm);
    void MenuSelectFile(const FolderEntry& file);

    // The name field (FileBrowserNaming.cpp)

    void BuildHeader();
    void AutoHeaderButtons();
    void MakeFolder();
    void StartNaming(LabelMode use, const QString& text, FileBrowserHeader::Caret caret);
    void ReturnLabelMode();
    void EndNaming();
    void TapAcceptButton();
    void TapDeleteButton();
    void CreateFolder(const QString& name);
    /// A naming that the box's closing ends keeps a changed name, as the accept icon would.
    void KeepNamingOnClose();
    void AcceptSceneName(const QString& name);
    /// Puts a message in place of the browser; "OK" brings a new one back.
    void ReportFailure(const QString& title, const QString& name, const QString& problem);

    // Organising (FileBrowserOrganize.cpp)

    void BuildOrganizeFooter();
    MenuButtonRow& MakeButtonRow();
    PushButton& AddButton(MenuButtonRow& row, const QString& title, double width, quint32 accent,
                          void (FileBrowser::*action)());
    void SetOrganizeMode(Phase phase);
    void AutoOrganizeButtons();
    bool IsOrganizable(const FolderEntry& folder) const;
    bool IsSharedFolder(const QString& name) const;
    bool IsWithinSelection(const QString& path) const;
    void AddCheckRow(const FolderEntry& entry, const QString& title, const char* iconName);
    void FileToggle(const QString& path, bool ticked);
    void StartChoosing(const QStringList& ticked);
    void ChooseOrCancel();
    void DeleteSelection();
    void StartMove();
    void MoveSelection();
    void StartRename();
    void Rename(const QString& name);
    /// Renames the chosen entry; the reason when it could not be done.
    SafeFile::Error RenameChosen(const QString& name);
    QString TemporaryPath(const QString& extension) const;

    Document& theDoc;
    DialogBox& box;
    const Request request;
    /// Of the folder shown, in the order of the rows.
    std::vector<FolderEntry> entries;
    Ref<Label> locationLabel;

    /// Empty in `Open` mode.
    Ref<FileBrowserHeader> header;
    LabelMode labelMode = LabelMode::Normal;
    /// What the field held when a naming began.
    QString labelSaveText;
    /// What the field was given when a naming began.
    QString namingStartText;

    Phase orgPhase = Phase::BrowsingSource;
    /// Absolute paths, in the order of their rows.
    QStringList selectedFiles;
    Ref<MenuButtonRow> organizeRow;
    Ref<MenuButtonRow> moveRow;
    Ref<PushButton> chooseButton;
    Ref<PushButton> deleteButton;
    Ref<PushButton> moveButton;
    Ref<PushButton> renameButton;
};
