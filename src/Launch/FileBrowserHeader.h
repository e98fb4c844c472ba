#pragma once

#include "Platform/Display/Group.h"
#include "Platform/TextField.h"

class DialogBox;
class VectorImage;

/// The bar above the file browser's list: the add-folder icon, the name field, and the icons that accept
/// and cancel.
class FileBrowserHeader : public Group {
public:
    enum class Caret { SelectAll, AtEnd };

    explicit FileBrowserHeader(const DialogBox& box);

    /// Lays the field over its frame, once the box has its place on the stage.
    void ShowTextArea();
    /// Gives the field the focus.
    void ActivateLabel(Caret caret);

    /// Yellow while the name of a folder or a new name is being entered.
    void SetNaming(bool naming);
    void EnableAddFolder(bool enable);
    /// The field, together with the accept icon.
    void EnableEntry(bool enable);

    /// The top centre of the field, on the stage.
    QPointF FieldTop() const;

    TextField field;

    Signal<> addFolder;
    /// The accept icon, or Enter in the field.
    Signal<> accept;
    Signal<> cancel;

private:
    VectorImage& AddIcon(const Signal<>& action, double x, double side);
    void ColorLabel();

    Group& frame = Add<Group>();
    Group& frameGround = frame.Add<Group>();
    Ref<VectorImage> addFolderIcon;
    Ref<VectorImage> acceptIcon;
    Ref<VectorImage> cancelIcon;
    bool isNaming = false;
    bool entryEnabled = true;
};
