/*
 * Reads JSON text into three sorted lists. Numbers and texts are brought to one form, cameras and
 * aspect ratios with unusable sizes are dropped, and reading stops at the first member that is no
 * array.
 */
#include "Pictures/CameraFormats.h"

#include "Platform/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// The service writes ids and sizes now as numbers, now as texts.

QString TextOf(const QJsonValue& value) {
    return value.isDouble() ? Numbers::Format(value.toDouble()) : value.toString();
}

double NumberOf(const QJsonValue& value) {
    // A text that is no number gives 0, so such a size is later dropped as empty.
    return Numbers::Parse(TextOf(value)).value_or(0);
}

QSizeF SizeOf(const QJsonObject& entry) {
    return {NumberOf(entry["width"]), NumberOf(entry["height"])};
}

void Take(const QJsonObject& entry, std::vector<CameraFormats::Vendor>& vendors) {
    vendors.push_back({TextOf(entry["id"]), TextOf(entry["name"])});
}

void Take(const QJsonObject& entry, std::vector<CameraFormats::Model>& cameras) {
    if (const QSizeF sensor = SizeOf(entry); CameraFormats::IsSensorSize(sensor))
        cameras.push_back({TextOf(entry["vendor"]), TextOf(entry["camera"]), sensor});
}

void Take(const QJsonObject& entry, std::vector<CameraFormats::AspectRatio>& aspectRatios) {
    if (const QSizeF ratio = SizeOf(entry); CameraFormats::IsAspectRatio(ratio))
        aspectRatios.push_back({TextOf(entry["name"]), ratio, NumberOf(entry["sequence"])});
}

template <class Entry, class Key>
bool ReadList(const QJsonValue& member, std::vector<Entry>& list, Key Entry::*sortKey) {
    // An entry that is no object is skipped without failing the list.
    for (const QJsonValue entry : member.toArray()) {
        if (entry.isObject())
            Take(entry.toObject(), list);
    }
    // Stable, so entries with equal keys keep the order of the text.
    std::ranges::stable_sort(list, std::less(), sortKey);
    return member.isArray();
}

} // namespace

bool CameraFormats::IsSensorSize(QSizeF size) {
    // Empty means that either side is zero or negative.
    return !size.isEmpty();
}

bool CameraFormats::IsAspectRatio(QSizeF ratio) {
    return !ratio.isEmpty() || IsSensorAspect(ratio);
}

bool CameraFormats::IsSensorAspect(QSizeF ratio) {
    // Without the check for 0, a size of 0 by 0 would pass as the sensor's shape.
    return ratio.height() != 0 && ratio.width() == -ratio.height();
}

bool CameraFormats::Read(const QByteArray& json) {
    *this = {};
    const QJsonObject lists = QJsonDocument::fromJson(json).object().value("cameraFormats").toObject();
    // All three names are checked before any list is read. If `cameras` is no array, `vendors` and
    // `aspectRatios` stay empty.
    return lists.contains("cameras") && lists.contains("vendors") && lists.contains("aspectRatios") &&
           ReadList(lists["cameras"], cameras, &Model::camera) &&
           ReadList(lists["vendors"], vendors, &Vendor::name) &&
           ReadList(lists["aspectRatios"], aspectRatios, &AspectRatio::sequence);
}
