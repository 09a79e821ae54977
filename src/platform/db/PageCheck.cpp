#include "db/PageCheck.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>
#include <vector>

#include "db/SqliteSupport.h"

namespace db::detail {
namespace {

// Whatever goes wrong here is left for the check to find.
void readInOrder(const QByteArray& fileName, const std::function<bool()>& stopped) {
    const int fd = ::open(fileName.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // A file that the cache cannot hold would lose its first pages before the check came to
    // them: it would be read twice.
    struct stat info {};
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (::fstat(fd, &info) != 0 ||
        (pages > 0 && pageSize > 0 && info.st_size / pageSize > pages / 2)) {
        ::close(fd);
        return;
    }
    // Read ahead further than the system would for a file read in order by chance.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<char> piece(std::size_t{1} << 20);
    ssize_t got = 0;
    do {
        got = ::read(fd, piece.data(), piece.size());
    } while ((got > 0 || (got < 0 && errno == EINTR)) && !(stopped && stopped()));
    ::close(fd);
}

}  // namespace

void checkPages(sqlite3* handle, const QString& path, const std::function<bool()>& stopped) {
    if (const char* file = sqlite3_db_filename(handle, "main"); file != nullptr && *file) {
        readInOrder(QByteArray(file), stopped);
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
    }
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const QString finding = QString::fromUtf8(text ? text : "");
        if (finding == QLatin1String("ok")) {
            return;
        }
        openFailure(path, SQLITE_CORRUPT, finding);
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_INTERRUPT:
        case SQLITE_NOMEM:
            openFailure(path, rc, message);
        default:
            // A page that cannot be read (a disk's read error, a file cut short while it was
            // checked) is as lost as a damaged one.
            openFailure(path, SQLITE_CORRUPT, message);
    }
}

PageCheck::PageCheck(const QByteArray& fileName, const QString& path, int busyTimeoutMs,
                     std::function<void()> finished)
    : busyTimeout_(busyTimeoutMs), thread_([this, fileName, path, finished = std::move(finished)] {
          run(fileName, path, finished);
      }) {}

PageCheck::~PageCheck() {
    {
        // An interrupt that comes before the check's statement has begun is lost; it is given
        // again until the thread is done. A wait for a lock hears the stop at once.
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_ = true;
        stopGiven_.notify_all();
        while (!done_) {
            if (handle_) {
                sqlite3_interrupt(handle_);
            }
            doneChanged_.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
    thread_.join();
}

bool PageCheck::done() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

bool PageCheck::stopping() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stopping_;
}

const std::optional<rt::Error>& PageCheck::verdict() {
    std::unique_lock<std::mutex> lock(mutex_);
    doneChanged_.wait(lock, [this] { return done_; });
    return failure_;
}

int PageCheck::waitWhileBusy(void* check, int count) {
    auto& self = *static_cast<PageCheck*>(check);
    std::unique_lock<std::mutex> lock(self.mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        self.busySince_ = now;
    }
    const auto deadline = self.busySince_ + self.busyTimeout_;
    if (self.stopping_ || now >= deadline) {
        return 0;
    }
    // Nothing says when the other program lets go: the lock is tried again after a short nap.
    self.stopGiven_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(10)),
                               [&self] { return self.stopping_; });
    return self.stopping_ ? 0 : 1;
}

void PageCheck::run(const QByteArray& fileName, const QString& path,
                    const std::function<void()>& finished) {
    std::optional<rt::Error> failure;
    sqlite3* handle = nullptr;
    try {
        // The thread has the connection to itself.
        const int rc = sqlite3_open_v2(fileName.constData(), &handle,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            openFailure(path, rc,
                        QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc)));
        }
        sqlite3_extended_result_codes(handle, 1);
        sqlite3_busy_handler(handle, &PageCheck::waitWhileBusy, this);
        bool stopping = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            handle_ = handle;
            stopping = stopping_;
        }
        if (!stopping) {
            checkPages(handle, path, [this] { return this->stopping(); });
        }
    } catch (const rt::Error& error) {
        failure = error;
    } catch (const std::bad_alloc&) {
        // Nothing may leave the thread; the check could not be done, which the opener hears.
        failure = rt::Error(rt::err::OutOfMemory, rt::defaultDescription(rt::err::OutOfMemory),
                            errorSource());
    }
    bool stopped = false;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        handle_ = nullptr;
        stopped = stopping_;
        failure_ = std::move(failure);
        done_ = true;
    }
    sqlite3_close_v2(handle);
    doneChanged_.notify_all();
    if (!stopped && finished) {
        finished();
    }
}

}  // namespace db::detail
