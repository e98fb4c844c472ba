#pragma once

#include "Dialog/ButtonStrip.h"
#include "Dialog/Modality.h"

class DialogBox;
class Document;
class ListItem;
class ProgressBar;

enum class AlertSize { Normal, Large };

/// The message box. A button closes it and then reports its index. It lives as long as its box, so a
/// `Ref<DialogAlert>` is empty once the event that closed it is over.
///
///     DialogAlert::Ask(theDoc, "Delete?", "This cannot be undone.", {"Delete", "Cancel"},
///                      Bind([this](int button) { ... }));
class DialogAlert : public Owner {
public:
    using Answer = Callback<void(int button)>;

    /// Shows a message with "OK".
    static DialogAlert& Inform(Document& theDoc, const QString& title, const QString& text);
    /// Shows a question. A button may be `{"Open Settings", 160}`.
    static DialogAlert& Ask(Document& theDoc, const QString& title, const QString& text,
                            const std::vector<ButtonSpec>& buttons, Answer callback = {},
                            AlertSize size = AlertSize::Normal, Modality modality = Modality::Modeless);
    /// Starts a box that is filled step by step and then shown with `Show`.
    static DialogAlert& Create(Document& theDoc, const QString& title, const QString& text,
                               Answer callback = {}, AlertSize size = AlertSize::Normal,
                               Modality modality = Modality::Modeless);

    DialogAlert(DialogBox& box, const QString& text, Answer callback);

    /// The width is in layout units.
    PushButton& RegisterButton(const QString& label, std::optional<double> width = {});
    /// Stacks a row that was made for `Box()` under the text.
    void RegisterAddItem(ListItem& row);
    /// Stacks a group there; its x is its margin on both sides.
    void RegisterAddItem(Group& element);
    void RegisterSpace(double units);
    /// Stacks a progress bar with the usual space above and below it.
    ProgressBar& AddProgressBar();
    /// Makes any close without a button, other than `Hide`, count as a press on this one.
    void SetCancelButton(int index);

    void Show();
    /// Closes the box without calling back.
    void Hide();

    DialogBox& Box() const { return diag; }

private:
    void AddMessage(const QString& text);
    void ButtonTap(int index, const PushButton& button);

    DialogBox& diag;
    Group& header;
    ButtonStrip& buttons;
    Answer callback;
};
