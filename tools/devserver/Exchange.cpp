#include "devserver/Exchange.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>

#include <array>

namespace Dev {

Fields ParseFields(const QByteArray& encoded) {
    Fields fields;
    for (QByteArray pair : encoded.split('&')) {
        const qsizetype equals = pair.replace('+', ' ').indexOf('=');
        if (equals > 0)
            fields[QUrl::fromPercentEncoding(pair.left(equals))] =
                QUrl::fromPercentEncoding(pair.mid(equals + 1));
    }
    return fields;
}

Fields Request::Query() const {
    const qsizetype mark = target.indexOf('?');
    return mark < 0 ? Fields() : ParseFields(target.mid(mark + 1));
}

QJsonObject Request::Json() const {
    return QJsonDocument::fromJson(body).object();
}

Reply Reply::Json(const QJsonObject& object, int status) {
    return {.status = status,
            .body = QJsonDocument(object).toJson(QJsonDocument::Compact),
            .contentType = "application/json"};
}

Reply Reply::Error(const QString& code, const QString& message, int status) {
    return Json({{"errorCode", code}, {"errorMessage", message}}, status);
}

QString RandomToken() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->generate(words.begin(), words.end());
    return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof words).toHex();
}

} // namespace Dev
