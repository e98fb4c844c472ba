/*
 * Runs SQL on one SQLite file through Qt, converting between SqlValue and QVariant on the way in
 * and out. Open makes a Connection and checks the file by way of Execute, which prepares a
 * statement text at its first use and keeps the query in the Connection for the next. A failure is
 * stored in `error`, and from then on Execute returns no rows until Open clears it.
 */
#include "Platform/SqlDatabase.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace {

QVariant ToVariant(const SqlValue& value) {
    if (!value.IsText())
        return value.Integer();
    // A null string would be stored as NULL, which equals nothing.
    return value.Text().isNull() ? QString("") : value.Text();
}

SqlValue FromVariant(const QVariant& value) {
    return value.typeId() == QMetaType::QString ? SqlValue(value.toString()) : SqlValue(value.toLongLong());
}

std::vector<SqlRow> ReadRows(QSqlQuery& query) {
    std::vector<SqlRow> rows;
    const int columns = query.record().count();
    while (query.next()) {
        SqlRow& row = rows.emplace_back();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.push_back(FromVariant(query.value(column)));
    }
    return rows;
}

} // namespace

struct SqlDatabase::Connection {
    ~Connection() {
        // Qt lets go of a connection only when nothing refers to it any more.
        prepared.clear();
        database = {};
        QSqlDatabase::removeDatabase(name);
    }

    // The object's own address makes the name, so two connections that exist together differ. It
    // is declared first because `database` is initialized with it.
    const QString name = QString::number(reinterpret_cast<quintptr>(this));
    QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", name);
    std::map<QString, QSqlQuery> prepared;
};

SqlDatabase::SqlDatabase() = default;
SqlDatabase::~SqlDatabase() = default;

bool SqlDatabase::Open(const QString& path) {
    error.reset();
    // A pipe or a device in the file's place would block the first read for good.
    if (const QFileInfo file(path); file.exists() && !file.isFile())
        return false;
    // The new connection is built before the old one is destroyed, so their addresses, and with
    // them their names, differ.
    connection = std::make_unique<Connection>();
    connection->database.setDatabaseName(path);
    if (connection->database.open()) {
        // Opening alone reads nothing, and so accepts any file.
        const auto verdict = Execute("PRAGMA integrity_check(1)");
        if (!verdict.empty() && verdict[0][0].Text() == "ok")
            return true;
    }
    // `error` survives this: if the check itself failed to run, the reason can still be read.
    Close();
    return false;
}

void SqlDatabase::Close() {
    connection.reset();
}

std::vector<SqlRow> SqlDatabase::Execute(const QString& statement, const SqlRow& parameters) {
    if (!connection || error)
        return {};
    const auto [entry, isNew] = connection->prepared.try_emplace(statement, connection->database);
    QSqlQuery& query = entry->second;
    if (isNew)
        query.setForwardOnly(true);

    std::vector<SqlRow> rows;
    if (!isNew || query.prepare(statement)) {
        for (int index = 0; const SqlValue& parameter : parameters)
            query.bindValue(index++, ToVariant(parameter));
        if (query.exec() && query.isSelect())
            rows = ReadRows(query);
    }
    // Reading the rows can fail as well as starting the statement, so this comes after both, and a
    // partial result is dropped.
    if (query.lastError().isValid()) {
        error = query.lastError().text();
        rows.clear();
    }
    // Resets the kept query, so that it holds no read lock on the file and can be bound again.
    query.finish();
    return rows;
}

// Once a statement of `work` has failed, Execute refuses the COMMIT too, so the guard stays armed.
// It rolls back through Qt's connection, because Execute would refuse that as well.
void SqlDatabase::InTransaction(const std::function<void()>& work) {
    Execute("BEGIN");
    auto rollback = qScopeGuard([this] {
        if (connection)
            connection->database.rollback();
    });
    work();
    Execute("COMMIT");
    if (!error)
        rollback.dismiss();
}
