#include "Sync/SyncDatabase.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Platform/SafeFile.h"
#include "Platform/Settings.h"
#include "Toolbox/GUID.h"

#include <QFile>

namespace {

constexpr int openAttempts = 2;
constexpr auto syncIDKey = "syncid";
constexpr auto userKeyKey = "userkey";
/// Set once the origins of what the rows record as synced have been noted.
constexpr auto originsNotedKey = "originsnoted";
constexpr auto identityWarning =
    "Do not edit or move this file, it is CRITICAL for proper functioning of Plotvane's sync feature.";

struct Column {
    const char* name;
    const char* type;
    /// None for a column that records do not carry.
    std::variant<std::monostate, QString SyncRecord::*, qint64 SyncRecord::*, bool SyncRecord::*,
                 SyncCommand SyncRecord::*>
        field = {};
};

/// A file that lacks any of these gets them when it is opened, so new ones go at the end.
constexpr Column columns[] = {
    {"path", "TEXT UNIQUE", &SyncRecord::path},
    {"pathallcase", "TEXT", &SyncRecord::pathAllCase},
    {"isfolder", "INTEGER", &SyncRecord::isFolder},
    {"localmodtime", "INTEGER", &SyncRecord::localModTime},
    {"localnewmodtime", "INTEGER", &SyncRecord::localNewModTime},
    {"localsize", "INTEGER", &SyncRecord::localSize},
    {"localnewsize", "INTEGER", &SyncRecord::localNewSize},
    {"localpresent", "INTEGER", &SyncRecord::localPresent},
    {"localnewpresent", "INTEGER", &SyncRecord::localNewPresent},
    {"localhash", "TEXT", &SyncRecord::localHash},
    {"remotemodtime", "INTEGER", &SyncRecord::remoteModTime},
    {"remotenewmodtime", "INTEGER", &SyncRecord::remoteNewModTime},
    {"remotesize", "INTEGER", &SyncRecord::remoteSize},
    {"remotenewsize", "INTEGER", &SyncRecord::remoteNewSize},
    {"remotepresent", "INTEGER", &SyncRecord::remotePresent},
    {"remotenewpresent", "INTEGER", &SyncRecord::remoteNewPresent},
    {"finalized", "INTEGER DEFAULT 0"},
    {"remotehash", "TEXT", &SyncRecord::remoteHash},
    {"remoteurl", "TEXT", &SyncRecord::remoteUrl},
    {"command", "INTEGER", &SyncRecord::command},
    {"indexmodtime", "INTEGER DEFAULT 0", &SyncRecord::indexModTime},
    {"indexfilesize", "INTEGER DEFAULT 0", &SyncRecord::indexFileSize},
    {"indexstamp", "INTEGER DEFAULT 0", &SyncRecord::indexStamp},
    {"remotepathallcase", "TEXT", &SyncRecord::remotePathAllCase},
    {"syncedhash", "TEXT", &SyncRecord::syncedHash},
    {"senthash", "TEXT", &SyncRecord::sentHash},
    {"supersededhashes", "TEXT", &SyncRecord::supersededHashes},
    {"uploadedhash", "TEXT", &SyncRecord::uploadedHash},
    {"keptuploadhash", "TEXT", &SyncRecord::keptUploadHash},
};

SqlValue Code(SyncCommand command) {
    return static_cast<qint64>(command);
}

/// Gives a column's value from a record; 0 for one that records do not carry.
struct FieldReader {
    SqlValue operator()(std::monostate) const { return {}; }
    SqlValue operator()(SyncCommand SyncRecord::*field) const { return Code(record.*field); }
    SqlValue operator()(auto field) const { return record.*field; }

    const SyncRecord& record;
};

struct FieldWriter {
    void operator()(std::monostate) const {}
    void operator()(QString SyncRecord::*field) const { record.*field = value.Text(); }
    template <class Number>
    void operator()(Number SyncRecord::*field) const {
        record.*field = static_cast<Number>(value.Integer());
    }

    SyncRecord& record;
    const SqlValue& value;
};

/// One text per column, separated by commas.
QString ColumnList(QString (*describe)(const Column&)) {
    QStringList texts;
    for (const Column& column : columns)
        texts << describe(column);
    return texts.join(", ");
}

QString ColumnNames() {
    return ColumnList([](const Column& column) { return QString(column.name); });
}

} // namespace

bool SyncDatabase::OpenSyncDatabase() {
    if (sql.IsOpen())
        return true;
    theDoc.Trace();
    if (!OpenFile()) {
        theDoc.QuickAlert("Sync Database Error",
                          "Failed to open sync database! Please restart the app and contact " +
                              theDoc.settings->supportEmail);
        return false;
    }
    if (!CheckIdentity())
        CloseSyncDatabase();
    return sql.IsOpen();
}

bool SyncDatabase::OpenFile() {
    for (int attempt = 0; attempt < openAttempts; ++attempt) {
        if (sql.Open(theDoc.files->syncDBFile)) {
            sql.InTransaction([this] { CreateTables(); });
            if (!sql.Error())
                return true;
        }
        theDoc.logging->Log("Failed to open sync database!");
        CloseSyncDatabase();
        QFile::remove(theDoc.files->syncDBFile);
    }
    return false;
}

void SyncDatabase::CreateTables() {
    sql.Execute("CREATE TABLE IF NOT EXISTS keys (key TEXT UNIQUE, value TEXT)");
    sql.Execute("CREATE TABLE IF NOT EXISTS origins (path TEXT UNIQUE, userkey TEXT)");
    sql.Execute("CREATE TABLE IF NOT EXISTS syncrecords (" + ColumnList([](const Column& column) {
                    return QString("%1 %2").arg(column.name, column.type);
                }) +
                ")");
    for (const Column& column : columns)
        RequireColumn(column.name, column.type);
    // A file from before every synced scene had its origin: at first none was kept, then only those of
    // downloads. What it records as synced went to or came from the account that owns the rows, and would
    // otherwise pass for scenes made here, free to go to any account.
    if (GetDBKey(originsNotedKey).isEmpty()) {
        sql.Execute("INSERT OR IGNORE INTO origins (path, userkey) SELECT path, value FROM syncrecords, keys "
                    "WHERE keys.key = ? AND value != '' AND isfolder = 0 AND remotepresent != 0",
                    {QString(userKeyKey)});
        SetDBKey(originsNotedKey, "1");
    }
}

void SyncDatabase::RequireColumn(const QString& name, const QString& type) {
    if (sql.Execute("SELECT 1 FROM pragma_table_info('syncrecords') WHERE name = ?", {name}).empty())
        sql.Execute(QString("ALTER TABLE syncrecords ADD COLUMN %1 %2").arg(name, type));
}

bool SyncDatabase::CheckIdentity() {
    const QString& identityFile = theDoc.files->syncIDDocFile;
    const QString fileID = QString::fromUtf8(SafeFile::Read(identityFile).value_or("")).section('\n', 0, 0);
    const QString userKey = theDoc.preferences->Get(Pref::userKey);
    const QString owner = GetDBKey(userKeyKey);
    otherAccount = !owner.isEmpty() && owner != userKey;
    if (!fileID.isEmpty() && fileID == GetDBKey(syncIDKey) && (owner == userKey || otherAccount))
        return true;
    otherAccount = false;

    const QString id = theDoc.guid->create();
    if (const auto error = SafeFile::Write(identityFile, (id + "\n\n" + identityWarning + "\n").toUtf8())) {
        theDoc.QuickAlert("Sync Error", "The scenes folder cannot be written: " + *error);
        return false;
    }
    // Hashes and times mislead as much as presence does: they would hold back copies, or pick the older.
    sql.InTransaction([&] {
        sql.Execute("DELETE FROM syncrecords");
        SetDBKey(syncIDKey, id);
        SetDBKey(userKeyKey, userKey);
    });
    return true;
}

void SyncDatabase::AdoptAccount() {
    InTransaction([this] {
        sql.Execute("DELETE FROM syncrecords");
        SetDBKey(userKeyKey, theDoc.preferences->Get(Pref::userKey));
    });
    otherAccount = false;
}

void SyncDatabase::NoteOrigin(const QString& key) {
    const QString userKey = theDoc.preferences->Get(Pref::userKey);
    Execute("INSERT OR REPLACE INTO origins (path, userkey) VALUES (?, ?)", {key.toLower(), userKey});
    // A failed statement fails the run, and closing forgets what was read.
    if (origins)
        origins->insert(key.toLower(), userKey);
}

std::optional<QString> SyncDatabase::OriginOf(const QString& key) {
    if (!OpenSyncDatabase())
        return std::nullopt;
    if (!origins) {
        QHash<QString, QString> read;
        for (const SqlRow& row : sql.Execute("SELECT path, userkey FROM origins"))
            read.insert(row[0].Text(), row[1].Text());
        if (sql.Error())
            return std::nullopt;
        origins = std::move(read);
    }
    return origins->value(key.toLower());
}

void SyncDatabase::KeepOriginsOf(const QSet<QString>& keys) {
    if (!OpenSyncDatabase())
        return;
    origins.reset();
    for (const SqlRow& row : sql.Execute("SELECT path FROM origins")) {
        if (!keys.contains(row[0].Text()))
            sql.Execute("DELETE FROM origins WHERE path = ?", {row[0].Text()});
    }
}

void SyncDatabase::DeleteSyncIDFile() const {
    QFile::remove(theDoc.files->syncIDDocFile);
}

void SyncDatabase::ResetSyncDatabase() {
    CloseSyncDatabase();
    DeleteSyncIDFile();
}

void SyncDatabase::RemoveDatabase() {
    ResetSyncDatabase();
    QFile::remove(theDoc.files->syncDBFile);
}

QString SyncDatabase::GetDBKey(const QString& key) {
    const auto rows = sql.Execute("SELECT value FROM keys WHERE key = ?", {key});
    return rows.empty() ? QString() : rows[0][0].Text();
}

void SyncDatabase::SetDBKey(const QString& key, const QString& value) {
    sql.Execute("INSERT OR REPLACE INTO keys (key, value) VALUES (?, ?)", {key, value});
}

void SyncDatabase::Execute(const QString& statement, const SqlRow& parameters) {
    if (OpenSyncDatabase())
        sql.Execute(statement, parameters);
}

void SyncDatabase::InTransaction(const std::function<void()>& work) {
    if (OpenSyncDatabase())
        sql.InTransaction(work);
}

std::deque<SyncRecord> SyncDatabase::GetRecordsWhere(const QString& selection, const SqlRow& parameters) {
    static const QString select = "SELECT " + ColumnNames() + " FROM syncrecords WHERE ";
    std::deque<SyncRecord> records;
    if (!OpenSyncDatabase())
        return records;
    for (const SqlRow& row : sql.Execute(select + selection, parameters)) {
        SyncRecord& record = records.emplace_back();
        for (std::size_t index = 0; index < row.size(); ++index)
            std::visit(FieldWriter{record, row[index]}, columns[index].field);
    }
    return records;
}

std::deque<SyncRecord> SyncDatabase::AllRecords() {
    return GetRecordsWhere("1");
}

std::optional<SyncRecord> SyncDatabase::FindRecord(const QString& key) {
    const auto records = GetRecordsWhere("path = ?", {key});
    return records.empty() ? std::nullopt : std::optional(records.front());
}

std::deque<SyncRecord> SyncDatabase::RecordsWithCommand(SyncCommand one, SyncCommand other) {
    return GetRecordsWhere("command IN (?, ?)", {Code(one), Code(other)});
}

std::deque<SyncRecord> SyncDatabase::PendingRecords(int limit) {
    return GetRecordsWhere("command != 0 LIMIT ?", {limit});
}

bool SyncDatabase::HasLocalChanges() {
    return !GetRecordsWhere("localnewpresent != localpresent OR localmodtime != localnewmodtime LIMIT 1")
                .empty();
}

void SyncDatabase::WriteRecord(const SyncRecord& record) {
    static const QString insert = "INSERT OR REPLACE INTO syncrecords (" + ColumnNames() + ") VALUES (" +
                                  ColumnList([](const Column&) { return QString("?"); }) + ")";
    SqlRow row;
    row.reserve(std::size(columns));
    for (const Column& column : columns)
        row.push_back(std::visit(FieldReader{record}, column.field));
    row.front() = record.path.toLower();
    Execute(insert, row);
}

void SyncDatabase::DeleteRecord(const QString& key) {
    Execute("DELETE FROM syncrecords WHERE path = ?", {key});
}

void SyncDatabase::ResetDBFlags() {
    Execute("UPDATE syncrecords SET command = 0, localnewpresent = 0, remotenewpresent = 0, finalized = 0");
}

void SyncDatabase::SetRemoteFolderUnchanged(const QString& folderPath) {
    Execute("UPDATE syncrecords SET remotenewpresent = remotepresent WHERE instr(path, ?) = 1",
            {folderPath.toLower()});
}

void SyncDatabase::FinalizeRecord(const QString& key) {
    FinalizeWhere("path = ?", {key});
}

void SyncDatabase::FinalizeRemainingRecords() {
    FinalizeWhere("finalized != 1");
}

void SyncDatabase::FinalizeWhere(const QString& selection, const SqlRow& parameters) {
    SqlRow withDeletions = parameters;
    withDeletions.push_back(Code(SyncCommand::DeleteLocal));
    withDeletions.push_back(Code(SyncCommand::DeleteRemote));
    InTransaction([&] {
        Execute("DELETE FROM syncrecords WHERE " + selection + " AND command IN (?, ?)", withDeletions);
        Execute("UPDATE syncrecords SET command = 0, finalized = 1, localmodtime = localnewmodtime, "
                "localsize = localnewsize, localpresent = localnewpresent, remotemodtime = remotenewmodtime, "
                "remotesize = remotenewsize, remotepresent = remotenewpresent WHERE " +
                    selection,
                parameters);
    });
}
