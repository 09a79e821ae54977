#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

// While it lives, the process acts as a normal user would. Root reads and writes every file
// whatever its mode, so as root it takes the identity of "nobody" (the folder made theirs) and
// gives it back when it goes; as a normal user it changes nothing.
class AsNormalUser {
  public:
    explicit AsNormalUser(const QString& folder) {
        if (::geteuid() != 0) {
            return;
        }
        constexpr uid_t kNobody = 65534;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        bool owned = ::chown(QFile::encodeName(folder).constData(), kNobody, -1) == 0;
        while (entries.hasNext()) {
            owned =
                ::lchown(QFile::encodeName(entries.next()).constData(), kNobody, -1) == 0 && owned;
        }
        dropped_ = owned && ::seteuid(kNobody) == 0;
        EXPECT_TRUE(dropped_) << "cannot act as a normal user";
    }
    ~AsNormalUser() {
        if (dropped_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    AsNormalUser(const AsNormalUser&) = delete;
    AsNormalUser& operator=(const AsNormalUser&) = delete;

  private:
    bool dropped_ = false;
};
