#include "frame/EarlierDataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace frame {
namespace {

const QLatin1String kEarlier(".earlier");
const QLatin1String kCarried(".copied");
const QLatin1String kNotCarried(".not-copied");

struct Kept {
    int number;
    // Carried over, or told of as left behind.
    bool done;
    QString path;
};

// Every name beside file that it has been kept under, dealt with or not, the highest number
// first and, within a number, the names that say it is dealt with first.
std::vector<Kept> keptNames(const QString& file) {
    const QFileInfo info(file);
    const QRegularExpression pattern(
        QLatin1Char('^') + QRegularExpression::escape(info.fileName() + kEarlier) +
        QStringLiteral("(?:\\.([1-9][0-9]{0,8}))?(") + QRegularExpression::escape(kCarried) +
        QLatin1Char('|') + QRegularExpression::escape(kNotCarried) + QStringLiteral(")?$"));
    const QDir folder = info.absoluteDir();
    std::vector<Kept> kept;
    const QStringList names = folder.entryList({info.fileName() + kEarlier + QLatin1Char('*')},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch()) {
            const int number = match.hasCaptured(1) ? match.captured(1).toInt() : 1;
            kept.push_back({number, match.hasCaptured(2), folder.filePath(name)});
        }
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.number != b.number ? a.number > b.number : a.done > b.done;
    });
    return kept;
}

bool failed(QString* reason, int error) {
    if (reason) {
        *reason = QString::fromLocal8Bit(std::strerror(error));
    }
    return false;
}

}  // namespace

QString NextEarlierName(const QString& file) {
    const std::vector<Kept> kept = keptNames(file);
    const QString first = file + kEarlier;
    return kept.empty() ? first
                        : first + QLatin1Char('.') + QString::number(kept.front().number + 1);
}

QStringList EarlierFilesLeft(const QString& file) {
    QStringList left;
    int doneNumber = 0;
    for (const Kept& kept : keptNames(file)) {
        // A number that stands dealt with as well is done with.
        if (kept.done) {
            doneNumber = kept.number;
        } else if (kept.number != doneNumber) {
            left << kept.path;
        }
    }
    return left;
}

QString CarriedName(const QString& earlier) {
    return earlier + kCarried;
}

QString NotCarriedName(const QString& earlier) {
    return earlier + kNotCarried;
}

bool MoveWithoutReplacing(const QString& from, const QString& to, QString* reason) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return failed(reason, errno);
    }
    // A file system that cannot rename that way: a second name refuses one that is there too.
    if (::link(source.constData(), target.constData()) != 0) {
        return failed(reason, errno);
    }
    if (::unlink(source.constData()) != 0) {
        const int error = errno;
        ::unlink(target.constData());
        return failed(reason, error);
    }
    return true;
}

bool MoveDataFile(const QString& from, const QString& to, QString* reason) {
    QStringList moved;
    for (const char* part : kDataFileParts) {
        const QString suffix = QString::fromLatin1(part);
        if (!suffix.isEmpty() && !QFileInfo::exists(from + suffix)) {
            continue;
        }
        QString why;
        if (!MoveWithoutReplacing(from + suffix, to + suffix, &why)) {
            // Back where they were: a journal that stayed would be played back into whatever
            // file takes the old name, and one that went ahead into whatever takes the new.
            while (!moved.isEmpty()) {
                const QString back = moved.takeLast();
                MoveWithoutReplacing(to + back, from + back);
            }
            if (reason) {
                *reason = QStringLiteral("%1: %2").arg(from + suffix, why);
            }
            return false;
        }
        moved << suffix;
    }
    return true;
}

}  // namespace frame
