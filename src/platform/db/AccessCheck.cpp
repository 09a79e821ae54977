/*
 * Keeps a password check inside an SQLite file and checks it. writeAccessCheck replaces the rows
 * of kelvora_access with one row: a fresh random salt and a stretched SHA-256 digest of salt and
 * password. checkAccess recomputes that digest from the stored salt and compares. A missing or
 * empty table reads as NotADataFile; other SQLite failures read as Unreadable, with code and
 * message copied into the caller's failure record when one is given.
 */
#include "db/AccessCheck.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <stdexcept>

namespace db {
namespace {

constexpr const char* kTable = "kelvora_access";

QByteArray digest(const QByteArray& salt, const QString& password) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(password.toUtf8());
    // Stretch a little so that a copied file does not give the password away cheaply.
    QByteArray value = hash.result();
    // The digest then goes through 10000 further rounds, each hashing the salt with the previous
    // value, so the same salt and password always give the same 32 bytes.
    for (int i = 0; i < 10000; ++i) {
        value = QCryptographicHash::hash(salt + value, QCryptographicHash::Sha256);
    }
    return value;
}

void exec(sqlite3* handle, const char* sql) {
    // The message that SQLite allocates is copied before sqlite3_free and then thrown as
    // runtime_error.
    char* message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

}  // namespace

void writeAccessCheck(sqlite3* handle, const QString& password) {
    exec(handle,
         "CREATE TABLE IF NOT EXISTS kelvora_access (salt BLOB NOT NULL, hash BLOB NOT NULL)");
    // Earlier rows are removed so that the table holds only the new check.
    exec(handle, "DELETE FROM kelvora_access");
    QByteArray salt(16, '\0');
    for (auto& byte : salt) {
        // bounded(256) gives 0 to 255, so each of the 16 bytes can take any value.
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    const QByteArray value = digest(salt, password);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "INSERT INTO kelvora_access (salt, hash) VALUES (?, ?)", -1,
                           &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(handle));
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the local arrays go away.
    sqlite3_bind_blob(statement, 1, salt.constData(), static_cast<int>(salt.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement, 2, value.constData(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    const int rc = sqlite3_step(statement);
    // The statement is finalized before the result is judged, so it is freed on success and on
    // failure alike.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(handle));
    }
}

Access checkAccess(sqlite3* handle, const QString& password, AccessReadFailure* failure) {
    const auto unreadable = [&](int rc) {
        if (failure) {
            *failure = {rc, QString::fromUtf8(sqlite3_errmsg(handle))};
        }
        return Access::Unreadable;
    };
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("SELECT salt, hash FROM ") + kTable;
    if (const int rc = sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        rc != SQLITE_OK) {
        // Only a table that is not there makes a file of another kind; the schema itself was
        // read as the file was opened.
        return (rc & 0xff) == SQLITE_ERROR ? Access::NotADataFile : unreadable(rc);
    }
    // Starting at NotADataFile covers a table without rows.
    Access result = Access::NotADataFile;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        // The extended code is recorded, as it is finer than the primary code that step returned.
        result = unreadable(sqlite3_extended_errcode(handle));
    } else if (rc == SQLITE_ROW) {
        const auto* saltData = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        const QByteArray salt(saltData, sqlite3_column_bytes(statement, 0));
        const auto* hashData = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        const QByteArray stored(hashData, sqlite3_column_bytes(statement, 1));
        // Only the first row is read, and an empty salt never grants access, whatever the stored
        // hash.
        result = (!salt.isEmpty() && digest(salt, password) == stored) ? Access::Granted
                                                                       : Access::WrongPassword;
    }
    sqlite3_finalize(statement);
    return result;
}

}  // namespace db
