/*
 * Gives viewfinder tests a fake camera, a landscape to send through it and short ways to zoom and
 * shoot. StartViewing opens the editor and enters; Enter swaps the viewfinder's callbacks for ones
 * that fill the fixture's fields, and Shoot sends a frame, taps the shutter and returns what
 * arrived. A shot ends the visit, so a test has to call Enter again before the next one.
 */
#pragma once

#include "BottomBar/BottomBar.h"
#include "BottomBar/BottomCameraButton.h"
#include "Pictures/ViewFinder.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "support/Editor.h"
#include "support/FakeCamera.h"

#include <QPainter>

/// A test that looks through the viewfinder of a device with a fake camera.
class Viewing : public Program {
protected:
    struct Snapshot {
        QImage picture;
        QString caption;
    };

    /// Sky over grass, with a red sun in the top-left corner that a zoom of 2 leaves out.
    static QImage Landscape(QSize size = {1280, 720}) {
        QImage frame(size, QImage::Format_RGB32);
        frame.fill(sky);
        QPainter painter(&frame);
        painter.fillRect(0, size.height() / 2, size.width(), size.height(), grass);
        // In the default size the sun covers columns 0 to 319 and rows 0 to 179.
        painter.fillRect(0, 0, size.width() / 4, size.height() / 4, sun);
        return frame;
    }

    void StartViewing(const Device& device = Device::Desktop().WithCamera()) {
        StartEditor(device);
        Enter();
    }

    /// A visit whose result goes to `snapshots` or `failures` and not into the scene.
    void Enter() {
        Do([this] {
            Doc().viewfinder->successCallback =
                TheHost().Bind([this](const QImage& picture, const QString& caption) {
                    snapshots.push_back({picture, caption});
                });
            Doc().viewfinder->failureCallback = TheHost().Bind([this] { ++failures; });
            Doc().SetMajorMode(MajorMode::ViewFinder);
        });
        Settle();
    }

    FakeCamera& Lens() const { return *TheHost().camera; }
    void SendFrame(const QImage& frame = Landscape()) {
        Do([&] { Lens().SendFrame(frame); });
    }
    // A wheel delta of 1 changes the zoom by 0.02, so doubling takes (2 - 1) / 0.02 = 50, and a
    // factor below 1 gives a negative delta.
    void ZoomBy(double factor) { Doc().app.Wheel({.delta = (factor - 1) / 0.02}); }
    QString Readout() const { return Doc().viewfinder->Children<Label>().at(0)->Text(); }

    // The two controls are told apart only by their order among the viewfinder's drawings.
    QPointF BackControl() const { return Control(0); }
    QPointF Shutter() const { return Control(1); }

    Snapshot Shoot(const QImage& frame = Landscape()) {
        // Earlier pictures are dropped, so that at(0) is the one taken here, or throws if none
        // came.
        snapshots.clear();
        SendFrame(frame);
        Tap(Shutter());
        return snapshots.at(0);
    }

    static constexpr QRgb sky = 0xFF87BEEB;
    static constexpr QRgb grass = 0xFF5A9646;
    static constexpr QRgb sun = 0xFFE65032;
    static constexpr QRgb beyondTheFrame = 0xFF444444;

    std::vector<Snapshot> snapshots;
    int failures = 0;

private:
    QPointF Control(int index) const {
        return Doc().viewfinder->Children<VectorImage>().at(index)->StageBounds().center();
    }
};
