/*
 * Builds benchmark data files by copying the delivered template and filling the copy with bare
 * SQLite inserts. ClinicData's constructor opens the copy and reads the food names in id order.
 * Then, in one transaction, it inserts members through one prepared Statement and diary rows
 * through another, counting the diary rows in diaryRows. Statement's column and readAll turn
 * result rows into strings. RunFile places each file in one temporary folder that lasts for the
 * process.
 */
#include "ClinicData.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

namespace bench {

// Takes the text by its byte count from sqlite3_column_bytes, not by a terminating zero.
QString Statement::column(int c) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c)),
                             sqlite3_column_bytes(stmt_, c));
}

// Appends each row's columns in order to one flat vector and returns the number of rows, so a
// caller can check the row count.
qsizetype Statement::readAll(std::vector<QString>& into) {
    qsizetype rows = 0;
    const int columns = sqlite3_column_count(stmt_);
    while (step()) {
        for (int c = 0; c < columns; ++c) {
            into.push_back(column(c));
        }
        ++rows;
    }
    // Resetting keeps the bindings, so the same statement can be read again.
    sqlite3_reset(stmt_);
    return rows;
}

QString memberName(int i) {
    static const char* const given[] = {
        "Asha",   "Meena",   "Vikram", "Ravi",   "Lakshmi", "Arjun",  "Priya",  "Suresh", "Kavita",
        "Anil",   "Sunita",  "Rahul",  "Deepa",  "Manoj",   "Geeta",  "Sanjay", "Usha",   "Ramesh",
        "Pooja",  "Ajay",    "Rekha",  "Vijay",  "Nisha",   "Ashok",  "Seema",  "Mohan",  "Anita",
        "Rajesh", "Shanti",  "Kiran",  "Radha",  "Gopal",   "Savita", "Harish", "Mala",   "Naveen",
        "Jaya",   "Prakash", "Uma",    "Dinesh", "Latha",   "Sunil",  "Indira", "Mahesh", "Vani",
        "Kumar",  "Padma",   "Sekhar", "Bina",   "Tarun"};
    static const char* const family[] = {
        "Rao",    "Sharma", "Iyer",   "Patel",    "Reddy",     "Nair",    "Gupta",   "Das",
        "Menon",  "Singh",  "Joshi",  "Pillai",   "Kulkarni",  "Bose",    "Shetty",  "Varma",
        "Naidu",  "Mehta",  "Kapoor", "Chopra",   "Hegde",     "Bhat",    "Pandey",  "Mishra",
        "Kamath", "Desai",  "Ghosh",  "Saxena",   "Yadav",     "Jain",    "Agarwal", "Chauhan",
        "Thakur", "Dutta",  "Sinha",  "Banerjee", "Mukherjee", "Rathore", "Gowda",   "Prasad"};
    // Given names cycle every 50 members and family names every 2,000, so i=51 gives "Meena
    // Sharma" and i=2000 repeats the name of i=0.
    return QString::fromLatin1(given[i % 50]) + QLatin1Char(' ') +
           QString::fromLatin1(family[(i / 50) % 40]);
}

ClinicData::ClinicData(const QString& file, int members, int diaries, const QDate& from,
                       const QDate& to, int perDay)
    : path(file) {
    // QFile::copy refuses an existing target, so each path can be made only once.
    if (!QFile::copy(QStringLiteral(KELVORA_PROGRAM_DIR "/vdsys.vs_"), path)) {
        throw std::runtime_error("the delivered data file is missing, or " + path.toStdString() +
                                 " is there already");
    }
    // Makes the copy writable by its owner, whatever permissions it arrived with.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    sqlite3* db = nullptr;
    check(db,
          sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
          "open");
    // One transaction for all inserts, so the rows are not committed one by one.
    exec(db, "BEGIN");
    QList<QByteArray> foods;
    {
        // Taken in id order, so the same indexes always pick the same foods.
        Statement food(db, "SELECT foodname FROM food ORDER BY foodid");
        while (food.step()) {
            foods << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(food.get(), 0)));
        }
    }
    const char* const prefixes[] = {"Mr.", "Mrs.", "Miss", "Ms.", "Dr.", "Er."};
    const char* const activities[] = {"Office worker", "Teacher", "Homemaker", "Retired",
                                      "Sedentary work"};
    Statement member(db,
                     "INSERT INTO usr (Prefix, FirstN, Address, Phone, EMail, Sex, Age, "
                     "period, Heigt, Weigh, Cndition, Activity, gid) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 'Y', ?, ?, '--', ?, ?)");
    Statement entry(db,
                    "INSERT INTO dayin (uid, idate, foodname, quantity, unit) "
                    "VALUES (?, ?, ?, ?, 'Grams')");
    for (int i = 0; i < members; ++i) {
        const bool woman = i % 2 == 1;
        member.text(1, prefixes[i % 6]);
        member.text(2, memberName(i).toUtf8());
        member.text(3, QByteArray::number(i % 300 + 1) + ", Gandhi Road, Pune");
        member.text(4, QByteArray::number(9800000000LL + i));
        member.text(5, "member" + QByteArray::number(i) + "@example.in");
        member.text(6, woman ? "Female" : "Male");
        member.integer(7, 18 + i % 60);
        member.text(8, QByteArray::number(150 + i % 40));
        member.text(9, QByteArray::number(45 + i % 50));
        member.text(10, activities[i % 5]);
        // The sedentary groups of adult women and men.
        member.integer(11, woman ? 20 : 8);
        member.run();
        // Only the first `diaries` members get diary rows.
        if (i >= diaries) {
            continue;
        }
        // This is the userid of the member just inserted.
        const qint64 userid = sqlite3_last_insert_rowid(db);
        int d = 0;
        // The range includes `to`, and d counts days from `from`. For a 365-day year at 10 a day,
        // each member gets 3,650 rows.
        for (QDate day = from; day <= to; day = day.addDays(1), ++d) {
            const QByteArray date = day.toString(QStringLiteral("dd-MM-yyyy")).toLatin1();
            for (int j = 0; j < perDay; ++j) {
                entry.integer(1, userid);
                entry.text(2, date);
                // For example, i=1, d=2, perDay=10 and j=3 give 37+20+3=60, taken modulo the
                // number of foods.
                entry.text(3, foods[(i * 37 + d * perDay + j) % foods.size()]);
                // Quantities run from 25 to 424 grams.
                entry.real(4, 25 + (i + d * 7 + j * 13) % 400);
                entry.run();
                ++diaryRows;
            }
        }
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

QString RunFile(const QString& name) {
    // Made on the first call, so every name shares one folder for the rest of the run.
    static QTemporaryDir folder;
    return folder.filePath(name);
}

ClinicData MakeClinicFile(const QString& path) {
    return ClinicData(path, 5000, 500, QDate(kDiaryYear, 1, 1), QDate(kDiaryYear, 12, 31), 10);
}

}  // namespace bench
