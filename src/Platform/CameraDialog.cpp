/*
 * Shows a modal dialog with live camera frames and answers with the frame on view when the user
 * takes it, as a JPEG. `TakeStill` builds the dialog, starts the camera and opens the dialog;
 * `ShowFrame` then runs for each frame, and `Finish` runs once the dialog ends. The frame last
 * received is the state they share. The dialog deletes itself on closing, so it and its widgets
 * are held by pointers that turn null by themselves.
 */
#include "Platform/CameraDialog.h"

#include "Platform/CameraService.h"
#include "Platform/EventGuard.h"
#include "Platform/ImageCodec.h"
#include "Platform/Window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QSize stillSize(1920, 1080);
constexpr int frameRate = 15;
constexpr QSize viewSize(640, 360);
constexpr int jpegQuality = 95;

} // namespace

CameraDialog::CameraDialog(Window& window, std::shared_ptr<CameraService> camera)
    : window(window), camera(std::move(camera)) {}

CameraDialog::~CameraDialog() {
    // Null when the dialog has closed and deleted itself, and deleting null does nothing.
    delete dialog;
}

void CameraDialog::TakeStill(Answer answer) {
    QDialog& shown = Build();
    QObject::connect(&shown, &QDialog::finished, &shown, [this, answer](int result) {
        window.guard.Run([&] { Finish(result == QDialog::Accepted, answer); });
    });
    const bool started = camera->StartDefaultCamera(stillSize, frameRate,
                                                    Bind([this](const QImage& frame) { ShowFrame(frame); }));
    // Without a camera the dialog still opens, but no frame ever enables the button, so the user
    // can only cancel.
    view->setText(started ? "Starting the camera..." : "No Camera Available");
    shown.open();
}

QDialog& CameraDialog::Build() {
    auto* made = new QDialog(&window.NativeWidget());
    dialog = made;
    dialog->setWindowTitle("Take Picture");
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    view = new QLabel(dialog);
    view->setFixedSize(viewSize);
    view->setAlignment(Qt::AlignCenter);
    view->setStyleSheet("background: black; color: white");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, dialog);
    takeButton = buttons->addButton("Take Picture", QDialogButtonBox::AcceptRole);
    takeButton->setDefault(true);
    // Disabled until `ShowFrame` has a frame to keep, so that accepting always has a picture to
    // encode.
    takeButton->setEnabled(false);
    // The window's Enter key goes to the button that has the focus.
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(view);
    layout->addWidget(buttons);
    return *made;
}

void CameraDialog::ShowFrame(const QImage& frame) {
    if (frame.isNull())
        return;
    // Kept in its full size for the JPEG; only the copy below is scaled to the view.
    lastFrame = frame;
    const double pixelRatio = view->devicePixelRatio();
    // Scaled to the screen's real pixels: at a ratio of 2, a 1920 by 1080 frame becomes 1280 by
    // 720 and, marked with that ratio, still fills 640 by 360.
    QImage shown = frame.scaled(viewSize * pixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(pixelRatio);
    view->setPixmap(QPixmap::fromImage(shown));
    takeButton->setEnabled(true);
}

void CameraDialog::Finish(bool taken, const Answer& answer) {
    camera->StopDefaultCamera();
    // Emptied here, so that the frame does not stay in memory or reach the next dialog.
    const QImage still = std::exchange(lastFrame, {});
    answer(taken ? ImageCodec::EncodeJPEG(still, jpegQuality) : QByteArray());
}
