/*
 * Holds one alert at a time and tells its endings apart: the button runs `cancelled`, a dismissal
 * or replacement from outside runs `displaced`.
 */
#include "Export/ProgressBox.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/ProgressBar.h"

ProgressBox::ProgressBox(Document& theDoc, Callback<> cancelled, Callback<> displaced)
    : theDoc(theDoc), cancelled(std::move(cancelled)), displaced(std::move(displaced)) {}

void ProgressBox::Show(const QString& title, const QString& body) {
    theDoc.Trace();
    // The previous box has to go first. Left open for AutoCancelDialog, it could report itself as
    // displaced and so end an export between two of its steps.
    Close();
    theDoc.screen->AutoCancelDialog();
    alert = DialogAlert::Create(theDoc, title, body, Bind([this](int) { cancelled(); }), AlertSize::Normal,
                                Modality::Modal);
    bar = alert->AddProgressBar();
    alert->RegisterButton("Cancel");
    const auto gone = Bind([this] {
        // Forgotten first, since `displaced` may lead to Close, which must not hide a box that is
        // already gone.
        alert = nullptr;
        displaced();
    });
    alert->Box().dismissCallback = gone;
    alert->Box().replacedCallback = gone;
    alert->Show();
}

void ProgressBox::SetProgress(double fraction) {
    if (bar)
        bar->SetProgress(fraction);
}

void ProgressBox::Close() {
    if (alert)
        std::exchange(alert, nullptr)->Hide();
}
