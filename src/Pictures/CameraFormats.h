#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

/// The list of camera makers, their cameras and the frame shapes, each in the order in which it is shown.
struct CameraFormats {
    struct Vendor {
        QString id;
        QString name;
    };
    struct Model {
        QString vendor;
        QString camera;
        /// In millimetres.
        QSizeF sensor;
    };
    struct AspectRatio {
        QString name;
        QSizeF ratio;
        double sequence = 0;
    };

    static bool IsSensorSize(QSizeF size);
    static bool IsAspectRatio(QSizeF ratio);
    /// A ratio of exactly -1 stands for the sensor's own shape.
    static bool IsSensorAspect(QSizeF ratio);

    /// Replaces the lists, leaving out entries without a usable size. False when the text is no complete
    /// list; what was read before the fault stays.
    bool Read(const QByteArray& json);

    std::vector<Vendor> vendors;
    std::vector<Model> cameras;
    std::vector<AspectRatio> aspectRatios;
};
