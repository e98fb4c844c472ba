#pragma once

#include "Platform/CameraScreen.h"

#include <QImage>
#include <QPointer>

class CameraService;
class QDialog;
class QLabel;
class QPushButton;
class Window;

/// The desktop's camera screen: a small window with the default camera's live picture and a button that
/// takes it.
class CameraDialog : public CameraScreen, public Owner {
public:
    CameraDialog(Window& window, std::shared_ptr<CameraService> camera);
    ~CameraDialog() override;

    void TakeStill(Answer answer) override;

private:
    QDialog& Build();
    void ShowFrame(const QImage& frame);
    void Finish(bool taken, const Answer& answer);

    Window& window;
    const std::shared_ptr<CameraService> camera;
    QImage lastFrame;
    QPointer<QDialog> dialog;
    QPointer<QLabel> view;
    QPointer<QPushButton> takeButton;
};
