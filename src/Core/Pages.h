#pragma once

#include "Platform/Owner.h"

#include <QString>

class Document;
class Group;
struct RowIcon;

/// Which page of the diagram is shown, and the commands that name pages and spread the cameras over them.
/// Page 0 is the master page, which shows everything; each object knows the pages that it is on.
class Pages : public Owner {
public:
    static constexpr int masterPage = 0;
    static constexpr int maxPageNames = 20;
    static constexpr double iconSize = 28;
    static inline const QString defaultPageName = QStringLiteral("Untitled");

    explicit Pages(Document& theDoc);

    void Reset();
    int CurrentPage() const { return currentPage; }
    /// `keepButton` leaves the toolbar's page button as it is.
    void SetCurrentPage(int page, bool keepButton = false);
    /// Remembers one page, not a stack of them.
    void SaveCurrentPage();
    void RestoreCurrentPage();
    /// To be called after an object's pages have changed.
    void RefreshCanvas();

    /// A new picture, `iconSize` square: `black` for menus, else light for the toolbar.
    static Group& GetPageIcon(int page, bool black);
    /// The black picture as the icon of a menu row.
    RowIcon GetPageRowIcon(int page) const;

    // The actions of the "Pages" menu.
    void RenameCurrentPage();
    void BuildAutomatePagesMenu();
    void ResetAll();

    /// The "Whole Group" tick of an object's pages chooser, kept from one chooser to the next.
    bool doConnected = true;

private:
    void TextEditCallback(int page, const QString& text);
    void ResetAllButton(int index);
    void ResetAllImplement();

    void AutomationXPerPage(int numPerPage);
    void CameraColorPerPage();
    void AutomateMulticam();
    void HandleUnassignedObjects(int page);
    void NamePage(int page, const QString& name);

    Document& theDoc;
    int currentPage = masterPage;
    int savedPage = masterPage;
};
