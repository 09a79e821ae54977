#include "frame/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "db/Connection.h"
#include "db/Recordset.h"
#include "frame/EarlierDataFile.h"
#include "frame/ErrorHandler.h"
#include "runtime/App.h"
#include "runtime/Error.h"
#include "ui/Constants.h"
#include "ui/Host.h"

namespace frame {
namespace {

QString password() {
    return QString::fromLatin1(kDatabasePassword);
}

QString source() {
    return QStringLiteral("frame::PrepareUserDataFile");
}

// Copies what is left of in to out: 0, or the errno of the read (reading set) or the write that
// failed. A write that takes only part is followed by another, so a disk that fills up half way
// gives its own cause rather than none.
int copyBytes(int in, int out, bool& reading) {
    std::vector<char> buffer(std::size_t{1} << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            reading = got < 0;
            return got < 0 ? errno : 0;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put =
                ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno != EINTR) {
                reading = false;
                return errno;
            }
            done += put < 0 ? 0 : put;
        }
    }
}

// A copy of a data file under a name of its own beside `to`, the person's alone from its first
// byte, with the journals that from's last write left beside it when asked for, under the
// copy's name, so that SQLite takes them for the copy's own as it opens the copy and rolls back
// what never finished. from is only read. Whatever the copy made is removed again unless it
// takes to's name.
class DataCopy {
  public:
    DataCopy(const QString& from, const QString& to) : from_(from), to_(to) {}
    ~DataCopy() {
        if (!taken_ && !name_.isEmpty()) {
            for (const char* suffix : kDataFileParts) {
                ::unlink(QFile::encodeName(name_ + QLatin1String(suffix)).constData());
            }
        }
    }
    DataCopy(const DataCopy&) = delete;
    DataCopy& operator=(const DataCopy&) = delete;

    // Makes it. When it cannot, raises 61 for a full disk and 75 for any other cause, naming
    // both files; fromUnreadable then says whether it was from that could not be read.
    void make(bool withJournals) {
        const QString folder = QFileInfo(to_).absolutePath();
        if (!QDir().mkpath(folder)) {
            fail(rt::err::PathFileAccessError,
                 QStringLiteral("the folder %1 cannot be made").arg(folder));
        }
        copyPart(QString());
        for (const QString& journal : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
            if (withJournals && QFileInfo::exists(from_ + journal)) {
                copyPart(journal);
            }
        }
    }
    bool fromUnreadable() const { return fromUnreadable_; }
    const QString& name() const { return name_; }

    // The copy takes to's name, on the disk first (once it has, it may be the only file the
    // person has), never over a file that is there.
    void takeName() {
        const int fd = ::open(QFile::encodeName(name_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int error = errno;
            if (fd >= 0) {
                ::close(fd);
            }
            failWith(error, false);
        }
        ::close(fd);
        QString reason;
        if (!MoveWithoutReplacing(name_, to_, &reason)) {
            fail(rt::err::PathFileAccessError, reason);
        }
        taken_ = true;
    }

  private:
    void copyPart(const QString& suffix) {
        const int in = ::open(QFile::encodeName(from_ + suffix).constData(), O_RDONLY | O_CLOEXEC);
        if (in < 0) {
            failWith(errno, true, suffix);
        }
        int out = -1;
        if (suffix.isEmpty()) {
            // mkostemp makes the file for its owner alone.
            QByteArray pattern = QFile::encodeName(to_) + ".XXXXXX";
            out = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (out >= 0) {
                name_ = QFile::decodeName(pattern);
            }
        } else {
            out = ::open(QFile::encodeName(name_ + suffix).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        }
        if (out < 0) {
            const int error = errno;
            ::close(in);
            failWith(error, false);
        }
        bool reading = false;
        int error = copyBytes(in, out, reading);
        if (error == 0 && ::fsync(out) != 0) {
            error = errno;
        }
        ::close(in);
        if (::close(out) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            failWith(error, reading, suffix);
        }
    }

    [[noreturn]] void failWith(int error, bool reading, const QString& suffix = {}) {
        fromUnreadable_ = reading;
        const QString cause = QString::fromLocal8Bit(std::strerror(error));
        if (reading) {
            fail(rt::err::PathFileAccessError,
                 QStringLiteral("%1 cannot be read (%2)").arg(from_ + suffix, cause));
        }
        if (error == ENOSPC || error == EDQUOT) {
            fail(rt::err::DiskFull, QStringLiteral("the disk is full (%1)").arg(cause));
        }
        fail(rt::err::PathFileAccessError, cause);
    }

    [[noreturn]] void fail(long number, const QString& cause) {
        throw rt::Error(number,
                        QStringLiteral("Kelvora could not make your data file %1 from %2: %3")
                            .arg(to_, from_, cause),
                        source());
    }

    QString from_;
    QString to_;
    QString name_;
    bool taken_ = false;
    bool fromUnreadable_ = false;
};

// Whether a data file holds what a person entered: a member, a diary entry, a food of their own.
// Opening it rolls back a journal left beside it. Raises what keeps it from opening.
bool HoldsEntries(const QString& file, db::Check check) {
    db::Connection cn;
    cn.Open(file, password(), {.readOnly = false, .check = check});
    db::Recordset rs;
    rs.Open(QString::fromLatin1(kHoldsEntriesQuery), cn);
    return rs.Fields(0).Value().toLong() != 0;
}

// What a file kept beside the program holds, seen in a copy of it beside the person's own file,
// journals and all, checked whole.
struct Seen {
    std::unique_ptr<DataCopy> copy;
    bool entries = false;
    // Why nothing can be taken from it, as the person reads it; empty when it can.
    QString unreadable;
};

// A copy that cannot be written (a full disk, a folder that may not be written) raises: then
// nothing is known of the kept file. Whatever keeps the kept file itself from being read as a
// sound data file is logged and said in `unreadable`.
Seen LookInto(const QString& kept) {
    Seen seen;
    seen.copy = std::make_unique<DataCopy>(kept, UserDataFile());
    const auto cannotRead = [&](const rt::Error& error) {
        // Said of the kept file, not of the copy that showed it.
        QString why = error.Description();
        if (!seen.copy->name().isEmpty()) {
            why.replace(seen.copy->name(), kept);
        }
        logError(rt::Error(error.Number(), why, error.Source()), source());
        while (why.endsWith(u'.')) {
            why.chop(1);
        }
        seen.unreadable = why;
    };
    try {
        seen.copy->make(true);
    } catch (const rt::Error& error) {
        if (!seen.copy->fromUnreadable()) {
            throw;
        }
        cannotRead(error);
        return seen;
    }
    try {
        seen.entries = HoldsEntries(seen.copy->name(), db::Check::AtOnce);
    } catch (const rt::Error& error) {
        cannotRead(error);
    }
    return seen;
}

// Where a kept file that was not carried over is now: renamed so that it is told of once.
QString KeptAside(const QString& kept) {
    const QString aside = NotCarriedName(kept);
    return MoveDataFile(kept, aside) ? QStringLiteral("it is kept as ") + aside
                                     : QStringLiteral("it stays where it is");
}

QString CarriedOver(const QString& from, const QString& own) {
    return QStringLiteral("Kelvora now keeps your data in ") + own +
           QStringLiteral(". The members, diary entries and foods you entered in ") + from +
           QStringLiteral(
               " have been copied there, so that a new build of Kelvora can no longer replace "
               "them.");
}

// True when path and file name one file, however either is written (a link, "..", a doubled
// slash), also while it is not there yet.
bool NamesFile(const QString& path, const QString& file) {
    const QFileInfo given(path);
    const QFileInfo named(file);
    if (QDir::cleanPath(given.absoluteFilePath()) == QDir::cleanPath(named.absoluteFilePath())) {
        return true;
    }
    if (given.exists() || named.exists()) {
        return given.exists() && named.exists() &&
               given.canonicalFilePath() == named.canonicalFilePath();
    }
    const QString folder = QFileInfo(given.absolutePath()).canonicalFilePath();
    return given.fileName() == named.fileName() && !folder.isEmpty() &&
           folder == QFileInfo(named.absolutePath()).canonicalFilePath();
}

// A path to the own file of a data folder that is not there any more: the folder was moved or
// renamed, or the preferences came along from another home.
bool NamesGoneUserDataFile(const QString& path) {
    const QFileInfo given(path);
    const QFileInfo folder(given.absolutePath());
    return !path.isEmpty() && given.fileName() == QLatin1String(kDataFileName) &&
           folder.fileName() == QFileInfo(rt::App::dataFolder()).fileName() && !folder.exists();
}

}  // namespace

QString SetAsideDamaged(const QString& file) {
    const auto taken = [](const QString& name) {
        for (const char* suffix : kDataFileParts) {
            if (QFileInfo::exists(name + QLatin1String(suffix))) {
                return true;
            }
        }
        return false;
    };
    QString kept = file + QStringLiteral(".damaged");
    for (int n = 2; taken(kept); ++n) {
        kept = file + QStringLiteral(".damaged-") + QString::number(n);
    }
    QString reason;
    if (!MoveDataFile(file, kept, &reason)) {
        rt::raise(rt::err::PathFileAccessError,
                  QStringLiteral("Kelvora could not set the damaged data file %1 aside as %2: %3")
                      .arg(file, kept, reason),
                  QStringLiteral("frame::SetAsideDamaged"));
    }
    return kept;
}

QString DeliveredDataFile() {
    return rt::App::Path() + QLatin1Char('/') + QLatin1String(kDataFileName);
}

QString UserDataFile() {
    return rt::App::dataFolder() + QLatin1Char('/') + QLatin1String(kDataFileName);
}

bool IsDeliveredDataFile(const QString& path) {
    return NamesFile(path, DeliveredDataFile());
}

bool IsUserDataFile(const QString& path) {
    return !path.isEmpty() && NamesFile(path, UserDataFile());
}

QString DataFileOf(const QString& dataPath) {
    if (dataPath.isEmpty() || IsDeliveredDataFile(dataPath) || IsUserDataFile(dataPath) ||
        NamesGoneUserDataFile(dataPath)) {
        return UserDataFile();
    }
    return dataPath;
}

void PrepareUserDataFile() {
    const QString own = UserDataFile();
    const QString delivered = DeliveredDataFile();
    const bool ownBefore = QFileInfo::exists(own);
    // The file whose entries the own file now holds, and what is said of the kept files left.
    QString carried;
    QStringList left;
    bool unreadable = false;
    for (const QString& kept : EarlierFilesLeft(delivered)) {
        std::optional<Seen> seen;
        try {
            seen = LookInto(kept);
        } catch (const rt::Error& error) {
            // Nothing is known of it: a later start looks again. Without an own file this start
            // cannot go on either.
            if (!ownBefore && carried.isEmpty()) {
                throw;
            }
            logError(error, source());
            continue;
        }
        if (seen->unreadable.isEmpty() && seen->entries && !ownBefore && carried.isEmpty()) {
            seen->copy->takeName();
            carried = kept;
            // Renamed so that a start after the person's file has gone makes a fresh one. A
            // program folder that may not be written keeps the name: it is carried over again
            // then, and nothing is lost either way.
            MoveDataFile(kept, CarriedName(kept));
        } else if (!seen->unreadable.isEmpty()) {
            unreadable = true;
            left << QStringLiteral("Nothing could be copied from %1 (%2): %3.")
                        .arg(kept, seen->unreadable, KeptAside(kept));
        } else if (seen->entries) {
            left << QStringLiteral(
                        "%1 holds members, diary entries or foods entered with an earlier build "
                        "of Kelvora and was not copied: %2, and it can be chosen as the data file "
                        "in the options window.")
                        .arg(kept, KeptAside(kept));
        } else {
            // It holds nothing the person entered: set aside without a word.
            KeptAside(kept);
        }
    }
    // Without a template there is nothing to start from: opening the missing file then asks
    // for one.
    const bool fresh = !QFileInfo::exists(own) && QFileInfo::exists(delivered);
    if (fresh) {
        DataCopy copy(delivered, own);
        copy.make(true);
        bool entries = false;
        // A file that cannot say is taken for one without entries: it is copied all the same,
        // and opening the copy then says what is wrong with it.
        passOver(source(), [&] { entries = HoldsEntries(copy.name(), db::Check::None); });
        copy.takeName();
        if (entries) {
            carried = delivered;
        }
    }
    QString message;
    if (!carried.isEmpty()) {
        message = CarriedOver(carried, own);
    } else if (left.isEmpty()) {
        return;
    } else if (fresh) {
        message = QStringLiteral("Kelvora now keeps your data in ") + own +
                  QStringLiteral(", a fresh copy of the delivered data.");
    } else if (ownBefore) {
        message = QStringLiteral("Your data file ") + own + QStringLiteral(" stays as it is.");
    }
    if (!left.isEmpty()) {
        message +=
            (message.isEmpty() ? QString() : QStringLiteral("\n\n")) + left.join(QLatin1Char(' '));
    }
    ui::MsgBox(message, ui::vbOKOnly | (unreadable ? ui::vbExclamation : ui::vbInformation),
               rt::App::Title());
}

void CopyTemplateTo(const QString& to) {
    DataCopy copy(DeliveredDataFile(), to);
    copy.make(false);
    copy.takeName();
}

}  // namespace frame
