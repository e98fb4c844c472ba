#pragma once

#include "Platform/Ref.h"

#include <QString>

class Storyboard;

/// One row of the exported shot table: one version, with every text ready to print.
struct ShotListTableItem {
    /// The shot's place in the shooting order.
    int sequence = 0;
    QString shot;
    int nativeShot = 0;
    QString version;
    int nativeVersion = 0;
    /// Both are empty for a version without a camera.
    QString cameraColorIndex;
    QString cameraColorValue;
    QString nickname;
    QString description;
    QString typeName;
    QString typeCode;
    QString lens;
    /// These three stand on a shot's first row only.
    QString props;
    QString gear;
    QString crew;
    /// The frame of the version's camera that lies nearest to its label, if there is one.
    Ref<Storyboard> storyboard;
};
