/*
 * Turns SQLite result codes into the program's rt::Error values, and wraps the prepare, bind and
 * step calls that the rest of the data layer makes. A caller prepares one statement, binds its
 * values, then steps until false. Any failing SQLite result goes to raiseSqlite, which reads the
 * extended code and message from the handle. File and disk causes come first, then key and Null
 * violations, then missing tables, columns and syntax errors, and the provider failure takes the
 * rest.
 */
#include "db/SqliteSupport.h"

#include <cmath>

#include "db/Errors.h"
#include "runtime/Error.h"

namespace db {
namespace {

// One shared text, so the error raised for a duplicate key and the test in IsKeyViolation always
// compare equal; the function-local static is built on first use.
const QString& keyViolationText() {
    static const QString text = QStringLiteral(
        "The changes you requested to the table were not successful because they would create "
        "duplicate values in the index, primary key, or relationship.");
    return text;
}

}  // namespace

// Matches only an error with both ProviderFailure and this exact text, which raiseSqlite throws
// for unique, primary-key and rowid violations; a provider failure with any other text does not
// count.
bool IsKeyViolation(const rt::Error& error) {
    return error.Number() == rt::err::ProviderFailure && error.Description() == keyViolationText();
}

}  // namespace db

namespace db::detail {
namespace {

// Cuts by the prefix's length and does not check that the prefix is there, so callers test
// startsWith first; e.g. "no such column: Qty " gives "Qty".
QString after(const QString& message, QLatin1StringView prefix) {
    return message.mid(prefix.size()).trimmed();
}

// The error number of a failure that is the file's or the disk's, not the statement's: a
// write's cause that the person can do something about. 0 for the others.
long causeNumber(int extended) {
    // SQLite refuses to write a file that is no longer where it was opened with a code of the
    // read-only kind, though the file itself may well be writable.
    if (extended == SQLITE_READONLY_DBMOVED) {
        return rt::err::DataFileMoved;
    }
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_READ lands on
    // DiskError and SQLITE_BUSY_SNAPSHOT on DataFileInUse; DBMOVED is tested before this mask
    // because its primary code is SQLITE_READONLY.
    switch (extended & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return rt::err::DataFileInUse;
        // Also a journal that cannot be made beside the file (SQLITE_READONLY_DIRECTORY).
        case SQLITE_READONLY:
            return rt::err::DataFileReadOnly;
        case SQLITE_FULL:
            return rt::err::DiskFull;
        case SQLITE_IOERR:
            return rt::err::DiskError;
        default:
            return 0;
    }
}

}  // namespace

QString errorSource() {
    return QStringLiteral("Kelvora data");
}

void raiseSqlite(sqlite3* handle, int rc) {
    // Without a handle only rc is known, and the message is SQLite's generic text for that code
    // rather than the connection's last message.
    const int extended = handle ? sqlite3_extended_errcode(handle) : rc;
    const QString message =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    // File and disk causes win over everything below. Traced: SQLITE_FULL on /d/a.db gives
    // DiskFull with "Disk full (/d/a.db: " plus SQLite's message and ")"; with no handle, or an
    // empty file name from SQLite, the file part is left out.
    if (const long cause = causeNumber(extended)) {
        // The standard text, then the file and SQLite's own words for the log.
        const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
        const QString where =
            file && *file ? QString::fromUtf8(file) + QStringLiteral(": ") : QString();
        throw rt::Error(
            cause, QStringLiteral("%1 (%2%3)").arg(rt::defaultDescription(cause), where, message),
            errorSource());
    }
    // Exact extended codes only: other constraint kinds, such as CHECK or foreign key, reach the
    // final provider failure with SQLite's message.
    switch (extended) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            throw rt::Error(rt::err::ProviderFailure, keyViolationText(), errorSource());
        case SQLITE_CONSTRAINT_NOTNULL: {
            constexpr QLatin1StringView prefix("NOT NULL constraint failed: ");
            // SQLite names the column after the prefix, e.g. "NOT NULL constraint failed:
            // Orders.Qty" gives the field "Orders.Qty"; a message in any other form is quoted
            // whole.
            const QString field = message.startsWith(prefix) ? after(message, prefix) : message;
            throw rt::Error(
                rt::err::ProviderFailure,
                QStringLiteral("The field '%1' cannot contain a Null value.").arg(field),
                errorSource());
        }
        default:
            break;
    }
    // Only the generic error kind is matched on its wording; e.g. "no such table: Orders" becomes
    // MissingTable quoting 'Orders'. Other texts fall through.
    if ((extended & 0xff) == SQLITE_ERROR) {
        constexpr QLatin1StringView noTable("no such table: ");
        constexpr QLatin1StringView noColumn("no such column: ");
        if (message.startsWith(noTable)) {
            throw rt::Error(rt::err::MissingTable,
                            QStringLiteral("Cannot find the table or query '%1'. Make sure it "
                                           "exists and that its name is spelled correctly.")
                                .arg(after(message, noTable)),
                            errorSource());
        }
        if (message.startsWith(noColumn)) {
            throw rt::Error(
                rt::err::MissingParameter,
                QStringLiteral("Unknown field name '%1'.").arg(after(message, noColumn)),
                errorSource());
        }
        if (message.contains(QLatin1StringView("syntax error")) ||
            message.startsWith(QLatin1StringView("incomplete input")) ||
            message.startsWith(QLatin1StringView("unrecognized token"))) {
            throw rt::Error(rt::err::SyntaxError,
                            QStringLiteral("Syntax error in SQL statement: %1").arg(message),
                            errorSource());
        }
    }
    throw rt::Error(rt::err::ProviderFailure, message, errorSource());
}

void openFailure(const QString& path, int rc, const QString& message) {
    // Switches on the primary code only, so every extended busy, I/O or corrupt variant lands in
    // its family. SQLITE_NOTADB quotes only the path.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw rt::Error(rt::err::DataFileInUse,
                            QStringLiteral("The data file '%1' is in use by another program: %2")
                                .arg(path, message),
                            errorSource());
        // A page that cannot be read is as lost as a damaged one.
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
            throw rt::Error(rt::err::DataFileDamaged,
                            QStringLiteral("The data file '%1' is damaged: %2").arg(path, message),
                            errorSource());
        case SQLITE_NOTADB:
            throw rt::Error(rt::err::ProviderFailure,
                            QStringLiteral("Unrecognized data file format '%1': it is no SQLite "
                                           "database.")
                                .arg(path),
                            errorSource());
        default:
            throw rt::Error(rt::err::ProviderFailure,
                            QStringLiteral("Could not open file '%1': %2").arg(path, message),
                            errorSource());
    }
}

Statement prepare(sqlite3* handle, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &raw, &tail);
    // Wrapped before rc is checked, so that whatever prepare returned is finalized when
    // raiseSqlite throws.
    Statement statement(raw);
    if (rc != SQLITE_OK) {
        raiseSqlite(handle, rc);
    }
    // A text of only whitespace or comments prepares with SQLITE_OK and a null statement.
    if (!statement) {
        throw rt::Error(rt::err::SyntaxError,
                        QStringLiteral("Invalid SQL statement: the text holds no statement."),
                        errorSource());
    }
    // Whitespace, comments and semicolons after the statement prepare to nothing; anything
    // else would be a second statement that a caller expects to run but never would.
    const char* end = utf8.constData() + utf8.size();
    // tail points just past the first statement within utf8. "SELECT 1; -- done" prepares its rest
    // to nothing and passes; "SELECT 1; SELECT 2" yields a second statement and raises. A rest
    // that fails to prepare raises the same error, and second is finalized either way.
    if (tail && tail < end) {
        sqlite3_stmt* extra = nullptr;
        rc = sqlite3_prepare_v2(handle, tail, static_cast<int>(end - tail), &extra, nullptr);
        Statement second(extra);
        if (rc != SQLITE_OK || second) {
            throw rt::Error(rt::err::SyntaxError,
                            QStringLiteral("Characters found after end of SQL statement."),
                            errorSource());
        }
    }
    return statement;
}

void bind(sqlite3* handle, sqlite3_stmt* statement, const Params& params) {
    // Values are matched against SQLite's count of parameters, one value for each index; e.g. two
    // ? marks with three values raise "3 values given for a statement with 2 parameters."
    const int expected = sqlite3_bind_parameter_count(statement);
    if (static_cast<qsizetype>(params.size()) < expected) {
        throw rt::Error(rt::err::MissingParameter,
                        QStringLiteral("No value given for one or more required parameters."),
                        errorSource());
    }
    if (static_cast<qsizetype>(params.size()) > expected) {
        throw rt::Error(rt::err::ProviderFailure,
                        QStringLiteral("%1 values given for a statement with %2 parameters.")
                            .arg(params.size())
                            .arg(expected),
                        errorSource());
    }
    // SQLite numbers parameters from 1, hence i + 1.
    for (int i = 0; i < expected; ++i) {
        const Variant& value = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (value.type()) {
            case Variant::Type::Null:
                rc = sqlite3_bind_null(statement, i + 1);
                break;
            case Variant::Type::Integer:
                rc = sqlite3_bind_int64(statement, i + 1, value.integerValue());
                break;
            case Variant::Type::Double:
                // An infinity is no amount of anything, and SQLite would store NaN as Null.
                if (!std::isfinite(value.doubleValue())) {
                    throw rt::Error(rt::err::Overflow,
                                    QStringLiteral("A number too big to store was given."),
                                    errorSource());
                }
                rc = sqlite3_bind_double(statement, i + 1, value.doubleValue());
                break;
            case Variant::Type::Text: {
                // An empty text stays a text: a null pointer would bind Null instead.
                const QByteArray utf8 = value.textValue().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must, because utf8 is
                // destroyed at the end of this case.
                rc = sqlite3_bind_text(statement, i + 1, utf8.isEmpty() ? "" : utf8.constData(),
                                       static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) {
            raiseSqlite(handle, rc);
        }
    }
}

bool step(sqlite3* handle, sqlite3_stmt* statement) {
    // Only SQLITE_ROW and SQLITE_DONE return; busy, constraint and every other result raise, so a
    // loop stepping until false has read every row.
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    raiseSqlite(handle, rc);
}

}  // namespace db::detail
