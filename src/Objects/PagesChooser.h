#pragma once

#include "Platform/Ref.h"

#include <QString>

#include <vector>

class CanvasObject;
class DialogBox;
class Document;
class NormalMenuItem;

/// The page of an object's menu on which the user ticks the pages that the object appears on.
/// A choice takes effect at once and stores no undo state.
class PagesChooser : public Owner {
public:
    /// Fills the emptied menu; its back button leads to the object's own rows again.
    static void OpenPagesDialog(CanvasObject& object, DialogBox& dialog);

    explicit PagesChooser(CanvasObject& object);

private:
    void AddPageRow(DialogBox& dialog, int page, const QString& name, bool checked);
    void AddRows(DialogBox& dialog);
    void PagesDialogTap(int page);

    Document& theDoc;
    /// The object, then those of its class that are connected to it.
    std::vector<Ref<CanvasObject>> actionGroup;
    /// By page number; row 0 is "All Pages".
    std::vector<Ref<NormalMenuItem>> rows;
};
