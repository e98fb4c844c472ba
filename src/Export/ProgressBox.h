#pragma once

#include "Platform/Callback.h"
#include "Platform/Ref.h"

#include <QString>

class DialogAlert;
class Document;
class ProgressBar;

/// The modal box, with a bar and a "Cancel" button, behind which a step of an export runs.
class ProgressBox : public Owner {
public:
    /// `displaced` runs when the box is closed or replaced by anything but its button or its owner.
    ProgressBox(Document& theDoc, Callback<> cancelled, Callback<> displaced);

    /// Takes the place of the box that was shown before.
    void Show(const QString& title, const QString& body);
    void SetProgress(double fraction);
    /// Leaves a dialog that has replaced the box alone.
    void Close();

private:
    Document& theDoc;
    const Callback<> cancelled;
    const Callback<> displaced;
    Ref<DialogAlert> alert;
    Ref<ProgressBar> bar;
};
