#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

/// A parameter or a result of a statement. NULL reads as 0 and as "".
class SqlValue {
public:
    SqlValue(qint64 number = 0) : value(number) {}
    SqlValue(QString text) : value(std::move(text)) {}

    bool IsText() const { return std::holds_alternative<QString>(value); }
    qint64 Integer() const { return IsText() ? 0 : std::get<qint64>(value); }
    QString Text() const { return IsText() ? std::get<QString>(value) : QString(); }

private:
    std::variant<qint64, QString> value;
};

using SqlRow = std::vector<SqlValue>;

/// An SQL database in one local file, whose statements run synchronously. Once one has failed, no other
/// runs until the file is opened again, so that one look at `Error` serves a whole series.
class SqlDatabase {
public:
    SqlDatabase();
    ~SqlDatabase();

    /// Creates a missing file. False for one that cannot be opened or is damaged.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const { return connection != nullptr; }
    const std::optional<QString>& Error() const { return error; }

    /// Runs a statement with its "?" bound to the parameters. Does nothing while the database is closed.
    std::vector<SqlRow> Execute(const QString& statement, const SqlRow& parameters = {});
    /// Rolls back if a statement of `work` fails or it throws.
    void InTransaction(const std::function<void()>& work);

private:
    struct Connection;

    std::unique_ptr<Connection> connection;
    std::optional<QString> error;
};
