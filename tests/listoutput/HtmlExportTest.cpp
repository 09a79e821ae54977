/*
 * Drives the list view's HTML export, mostly through the CLvwPrint facade with job type 2 and
 * sometimes through a CHtml job directly, and checks the written page line by line. Each test
 * fills the fixture's list view, exports into the fixture's program folder and reads the bytes
 * back; linesOf splits them at CR LF. The tests pin the page's exact markup, the escaping of
 * markup characters and of all non-ASCII text as numeric references, and what a failure leaves
 * behind: result 1, LastErrorMsg, a four-line log record and the old file untouched. They also
 * cover how the facade handles job types and an absent list view.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "listoutput/CHtml.h"
#include "listoutput/CLvwPrint.h"
#include "listoutput/ListOutputSupport.h"
#include "support/AsNormalUser.h"
#include "support/DataFileTrouble.h"

namespace {

using listoutput_test::fill;
using listoutput_test::readAll;

class HtmlExportTest : public listoutput_test::ListOutputTest {
  protected:
    // Exports through the facade as every Export button does.
    qint16 exportTo(CLvwPrint& output, const QString& file, const QString& title,
                    const QString& user = {}, const QString& from = {}, const QString& to = {}) {
        // Job type 2 selects the HTML export, while 3 prints, as the printer tests show. The 1,
        // the font name and the size 12 are passed along, but nothing here checks them on the
        // page.
        return output.ExportListView(2, file, 1, QStringLiteral("Arial"), title, user, from, to,
                                     12);
    }
    qint16 exportTo(const QString& file, const QString& title, const QString& user = {},
                    const QString& from = {}, const QString& to = {}) {
        // A fresh facade for each call, so no error text carries over from an earlier export.
        CLvwPrint output;
        output.lvwToPrint = &lvw();
        return exportTo(output, file, title, user, from, to);
    }
    QStringList linesOf(const QString& file) {
        // Latin-1 decoding is exact here because the export writes only ASCII. A page ending in CR
        // LF splits into one empty last item, which is checked and dropped; a page without a final
        // CR LF makes that check fail.
        QStringList lines = QString::fromLatin1(readAll(file)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.last(), QString()) << "the last line is not ended by CR LF";
        lines.removeLast();
        return lines;
    }
    QString out() const { return path(QStringLiteral("out.html")); }
};

// Markup of a heading cell with the column text at %1; each heading cell of a page is expected to
// match it.
const QString kHeadingCell = QStringLiteral(
    "<td bgcolor=\"#000080\"> <center><font color=\"#FFFFFF\"><b>%1"
    "</b></font></center></td>");

TEST_F(HtmlExportTest, WritesTheMembersPageLineForLine) {
    fill(lvw(), {QStringLiteral("PREFIX"), QStringLiteral("NAME")},
         {{QStringLiteral("Mr."), QStringLiteral("Arun")}});
    // One row of two columns gives 28 lines. The first 15 run from <html> to <Table border>, then
    // come a heading row of 4 lines and a data row of 4, then </table>, </Center>, <hr>, </body>
    // and </html>.
    ASSERT_EQ(exportTo(out(), QStringLiteral("Members")), 0);

    const QByteArray bytes = readAll(out());
    // Equal counts of LF and CR LF show that no bare LF is written.
    EXPECT_EQ(bytes.count('\n'), 28);
    EXPECT_EQ(bytes.count("\r\n"), 28);
    // Items 9 and 12 are the user line and the from and to lines joined. With none given they stay
    // empty, but both paragraphs are still written.
    const QStringList expected = {
        QStringLiteral("<html>"),
        QStringLiteral("<center>"),
        QStringLiteral("<Title>Members"),
        QStringLiteral("</title>"),
        QStringLiteral("<body bgcolor = 'FFFFFF'text = '000000'>"),
        QStringLiteral("<h1>"),
        QStringLiteral("Members"),
        QStringLiteral("</h1>"),
        QStringLiteral("<p>"),
        QString(),
        QStringLiteral("</p>"),
        QStringLiteral("<p>"),
        QString(),
        QStringLiteral("</p>"),
        QStringLiteral("<Table border>"),
        QStringLiteral("<tr>"),
        kHeadingCell.arg(QStringLiteral("PREFIX")),
        kHeadingCell.arg(QStringLiteral("NAME")),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td>Mr.</td>"),
        QStringLiteral("<td>Arun</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("</table>"),
        QStringLiteral("</Center>"),
        QStringLiteral("<hr>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    ASSERT_EQ(expected.size(), 28);
    EXPECT_EQ(linesOf(out()), expected);
}

TEST_F(HtmlExportTest, TitleLinesAndRowsFollowTheListsOrder) {
    fill(lvw(), {QStringLiteral("FOOD"), QStringLiteral("QTY"), QStringLiteral("UNIT")},
         {{QStringLiteral("Rice"), QStringLiteral("2"), QStringLiteral("Cup")},
          {QStringLiteral("Dal"), QStringLiteral("1")}});
    ASSERT_EQ(exportTo(out(), QStringLiteral("Daily Intakes"), QStringLiteral("User : Asha"),
                       QStringLiteral("From : 01/02/2024"), QStringLiteral("   To : 07/02/2024")),
              0);
    const QStringList lines = linesOf(out());
    // 34 lines: the 28 of a one-row, two-column page, plus one more heading cell, one more cell in
    // the first row and a whole second row of 4 lines.
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines[9], QStringLiteral("User : Asha"));
    // From and to are written on one line with nothing put between them, so any spacing comes from
    // the caller, here the leading spaces of the to text.
    EXPECT_EQ(lines[12], QStringLiteral("From : 01/02/2024   To : 07/02/2024"));
    // The second item has one sub-item fewer than there are columns: its row is shorter.
    EXPECT_EQ(lines.mid(20, 10),
              (QStringList{"<tr>", "<td>Rice</td>", "<td>2</td>", "<td>Cup</td>", "</tr>", "<tr>",
                           "<td>Dal</td>", "<td>1</td>", "</tr>", "</table>"}));
}

TEST_F(HtmlExportTest, AnEmptyTitleBecomesTheListsNameAndOutput) {
    fill(lvw(), {QStringLiteral("NAME")}, {});
    // An empty title is replaced by LViews Output both in <Title> and in the <h1> heading.
    ASSERT_EQ(exportTo(out(), QString()), 0);
    const QStringList lines = linesOf(out());
    EXPECT_EQ(lines[2], QStringLiteral("<Title>LViews Output"));
    EXPECT_EQ(lines[6], QStringLiteral("LViews Output"));
    // No items: the heading row and the end of the table.
    EXPECT_EQ(lines.mid(15, 4),
              (QStringList{"<tr>", kHeadingCell.arg(QStringLiteral("NAME")), "</tr>", "</table>"}));
}

TEST_F(HtmlExportTest, MarkupIsEscapedAndEveryOtherLanguageIsWrittenAsReferences) {
    // Hindi and Tamil food names and a bowl of rice, which lies outside the 16-bit range.
    const QString hindi = QString::fromUtf8("\xE0\xA4\xA6\xE0\xA4\xBE\xE0\xA4\xB2");  // dal
    const QString tamil = QString::fromUtf8("\xE0\xAE\x85\xE0\xAE\xB0\xE0\xAE\xBF");  // ari
    const QString rice = QString::fromUtf8("\xF0\x9F\x8D\x9A");
    fill(lvw(), {QStringLiteral("A<B"), QStringLiteral("NAME")},
         {{QStringLiteral("Fish & Chips"), hindi + QLatin1Char(' ') + tamil},
          {QStringLiteral("<script>"), rice + QStringLiteral(" > 2 caf") + QChar(0xE9)}});
    // The title, user, from and to lines go through the same escaping as the cells.
    ASSERT_EQ(exportTo(out(), QStringLiteral("Salt & <Sugar>"), QStringLiteral("User : ") + tamil,
                       QStringLiteral("a<b"), QStringLiteral("c>d")),
              0);

    const QByteArray bytes = readAll(out());
    // Every byte must be below 0x80: the escaping leaves no non-ASCII text in the file.
    for (const char c : bytes) {
        ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0) << "a byte outside ASCII";
    }
    const QStringList lines = linesOf(out());
    EXPECT_EQ(lines[2], QStringLiteral("<Title>Salt &amp; &lt;Sugar&gt;"));
    EXPECT_EQ(lines[6], QStringLiteral("Salt &amp; &lt;Sugar&gt;"));
    // Each character beyond ASCII becomes a decimal character reference of its code point.
    EXPECT_EQ(lines[9], QStringLiteral("User : &#2949;&#2992;&#3007;"));
    // From and to are each escaped on their own and then joined with nothing between them.
    EXPECT_EQ(lines[12], QStringLiteral("a&lt;bc&gt;d"));
    EXPECT_EQ(lines[16], kHeadingCell.arg(QStringLiteral("A&lt;B")));
    EXPECT_EQ(lines[20], QStringLiteral("<td>Fish &amp; Chips</td>"));
    EXPECT_EQ(lines[21], QStringLiteral("<td>&#2342;&#2366;&#2354; &#2949;&#2992;&#3007;</td>"));
    EXPECT_EQ(lines[24], QStringLiteral("<td>&lt;script&gt;</td>"));
    // The surrogate pair becomes one reference to its full code point. The 0xE9 character is also
    // written as &#233;, though Latin-1 could hold it.
    EXPECT_EQ(lines[25], QStringLiteral("<td>&#127834; &gt; 2 caf&#233;</td>"));
}

TEST_F(HtmlExportTest, ControlCharactersAndLoneSurrogatesNeverReachThePage) {
    const QString text = QStringLiteral("a\tb\r\nc") + QChar(0x01) + QChar(0x1B) +
                         QStringLiteral("d") + QChar(0xD83C) + QStringLiteral("e") + QChar(0xDF5A);
    fill(lvw(), {QStringLiteral("NAME")}, {{text}});
    ASSERT_EQ(exportTo(out(), QStringLiteral("Foods")), 0);
    const QString page = QString::fromLatin1(readAll(out()));
    // Tab, CR and LF pass through unchanged, and the characters 0x01 and 0x1B are dropped. Each
    // unpaired surrogate becomes &#65533;, the Unicode replacement character.
    EXPECT_TRUE(page.contains(QStringLiteral("<td>a\tb\r\ncd&#65533;e&#65533;</td>\r\n")))
        << page.toStdString();
}

// A file that can grow no more in the middle of the export: the file exported before is still
// whole, and the person reads which file failed and why, in the system's words.
TEST_F(HtmlExportTest, AFailedExportLeavesTheExistingFileAsItWas) {
    {
        // A 20000-byte file stands where the export will go, so any partial write would show as
        // changed content.
        QFile file(out());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'Z'));
    }
    // 200 rows make a page far larger than the 1024 bytes the limit below allows.
    for (int i = 0; i < 200; ++i) {
        lvw().ListItems.Add(QStringLiteral("Food number %1").arg(i));
    }
    lvw().ColumnHeaders.Add(-1, QString(), QStringLiteral("NAME"));
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    qint16 result = 0;
    {
        // No file of this process may grow beyond 1 KB while the export runs.
        const trouble::FileSizeLimit limit(1024);
        // The limit holds only inside this block, so it is gone before readAll and the directory
        // listing run.
        result = exportTo(output, out(), QStringLiteral("Foods"));
    }
    // The facade returns 1, and its message names the file together with the system's text for
    // EFBIG.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("The file '%1' could not be written: %2")
                                         .arg(out(), trouble::systemReason(EFBIG)));
    // The old bytes are unchanged, which only holds if the export never wrote into that file in
    // place.
    EXPECT_EQ(readAll(out()), QByteArray(20000, 'Z'));
    // Only out.html matches out.html*, so nothing the export wrote on the way is left beside it.
    EXPECT_EQ(QDir(programDir()).entryList({QStringLiteral("out.html*")}, QDir::Files),
              QStringList{QStringLiteral("out.html")});
}

// A folder the person may not write to: the file in it stays as it was, and the reason is told
// and logged.
TEST_F(HtmlExportTest, AnExportIntoAFolderThatMayNotBeWrittenSaysSoAndKeepsTheOldFile) {
    // A file inside a folder whose write permission is removed below.
    const QString folder = path(QStringLiteral("kept"));
    const QString file = folder + QStringLiteral("/out.html");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old page");
    }
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    {
        const AsNormalUser user(programDir());
        // Without write permission on the folder, its entries cannot be created, renamed or
        // removed, while the old file itself stays writable. The old content surviving therefore
        // shows the export did not overwrite it in place.
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        EXPECT_EQ(exportTo(output, file, QStringLiteral("Foods")), 1);
        // Write permission comes back before the AsNormalUser scope ends, so the folder is
        // writable again afterwards.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("The file '%1' could not be written: %2")
                                         .arg(file, trouble::systemReason(EACCES)));
    EXPECT_EQ(readAll(file), QByteArray("old page"));
    // Each failure adds a four-line log record whose third line holds the error description.
    EXPECT_EQ(logLines().value(2), QStringLiteral("=====Error Desc = ") + output.LastErrorMsg());
}

TEST_F(HtmlExportTest, AnExistingFileIsReplacedEntirely) {
    {
        QFile file(out());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'Z'));
    }
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    ASSERT_EQ(exportTo(out(), QStringLiteral("Foods")), 0);
    // The same list exported to a new file gives the reference bytes. out.html must equal them, so
    // none of the 20000 Z bytes is left after the new page.
    ASSERT_EQ(exportTo(path(QStringLiteral("fresh.html")), QStringLiteral("Foods")), 0);
    EXPECT_EQ(readAll(out()), readAll(path(QStringLiteral("fresh.html"))));
}

// A page far longer than what is written at a time comes out whole, every row in its place, and
// a file it replaces keeps the permissions the person gave it.
TEST_F(HtmlExportTest, ALongPageIsWrittenWholeAndKeepsTheReplacedFilesPermissions) {
    {
        QFile file(out());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup));
    }
    lvw().ColumnHeaders.Add(-1, QString(), QStringLiteral("NAME"));
    lvw().ColumnHeaders.Add(-1, QString(), QStringLiteral("HINDI"));
    constexpr int kRows = 20000;
    // Each row adds four lines to the page: <tr>, two cells and </tr>.
    for (int i = 0; i < kRows; ++i) {
        lvw()
            .ListItems.Add(QStringLiteral("Food <%1>").arg(i))
            .setSubItems(1, QStringLiteral("\u091a\u093e\u0935\u0932"));
    }
    ASSERT_EQ(exportTo(out(), QStringLiteral("Foods")), 0);
    const QStringList lines = linesOf(out());
    const qsizetype firstRow = lines.indexOf(QStringLiteral("<td>Food &lt;0&gt;</td>"));
    ASSERT_GT(firstRow, 0);
    // The rows take 4 × kRows lines starting one line before firstRow, so they end at firstRow + 4
    // × kRows − 2. </table>, </Center>, <hr>, </body> and </html> follow, giving firstRow + 4 ×
    // kRows + 4 lines.
    ASSERT_EQ(lines.size(), firstRow + kRows * 4 + 4);
    // Checks the first row, one in the middle and the last.
    for (int i : {0, 7777, kRows - 1}) {
        EXPECT_EQ(lines[firstRow + i * 4], QStringLiteral("<td>Food &lt;%1&gt;</td>").arg(i));
        EXPECT_EQ(lines[firstRow + i * 4 + 1],
                  QStringLiteral("<td>&#2330;&#2366;&#2357;&#2354;</td>"));
    }
    // Qt reports the User flags for the running user, who owns the file, so they mirror the owner
    // bits. The group read bit set before the export must survive the replacement.
    EXPECT_EQ(QFileInfo(out()).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                  QFileDevice::ReadGroup);
    EXPECT_EQ(QDir(programDir()).entryList({QStringLiteral("out.html*")}, QDir::Files),
              QStringList{QStringLiteral("out.html")});
}

TEST_F(HtmlExportTest, AFileThatCannotBeWrittenFailsWithTheReasonInTheLog) {
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    const QString missingFolder = path(QStringLiteral("no such folder/out.html"));
    QDir(programDir()).mkdir(QStringLiteral("a folder.html"));
    int records = 0;
    // An empty name, a path in a folder that does not exist, and a directory named like a page
    // must each fail.
    for (const QString& file : {QString(), missingFolder, path(QStringLiteral("a folder.html"))}) {
        SCOPED_TRACE(file.toStdString());
        CHtml job;
        job.setLvwToPrint(&lvw());
        job.setFileName(file);
        EXPECT_FALSE(job.PrintLvw());
        EXPECT_FALSE(job.LastErrorMsg().isEmpty());
        const QStringList log = logLines();
        // Each failure appends one four-line record, so the log grows by four lines each time
        // round the loop.
        ASSERT_EQ(log.size(), 4 * ++records);
        EXPECT_EQ(log[log.size() - 2], QStringLiteral("=====Error Desc = ") + job.LastErrorMsg());
    }
    // The failed export creates no missing folder and leaves the directory in place.
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a folder.html"))).isDir());
}

TEST_F(HtmlExportTest, ALogThatCannotBeWrittenStillReportsTheFailure) {
    // A directory under the log's name in the user folder keeps the log from being written.
    ASSERT_TRUE(QDir(userDir()).mkdir(QStringLiteral("report.Log")));
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    qint16 result = 0;
    // The empty file name makes the export fail, so the failure must be logged. Writing the log
    // fails as well, yet the job must still return 1 with a message and not throw.
    EXPECT_NO_THROW(result = exportTo(output, QString(), QStringLiteral("Foods")));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(output.LastErrorMsg().isEmpty());
}

TEST_F(HtmlExportTest, WithoutAListViewNothingIsWritten) {
    // Each entry point has its own text for a missing list view. CHtml and the facade's print say
    // List View Undefined, while the facade's export says List View Not Defined.
    CHtml job;
    job.setFileName(out());
    EXPECT_FALSE(job.PrintLvw());
    EXPECT_EQ(job.LastErrorMsg(), QStringLiteral("List View Undefined"));

    CLvwPrint output;
    EXPECT_EQ(exportTo(output, out(), QStringLiteral("Foods")), 1);
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("List View Not Defined"));
    EXPECT_EQ(output.PrintListView(1, QStringLiteral("Arial"), QStringLiteral("Foods"), 12), 1);
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("List View Undefined"));

    EXPECT_FALSE(QFileInfo::exists(out()));
    EXPECT_TRUE(logLines().isEmpty()) << "a missing list view is not a run-time error";
    // Nothing reached the recording printer either.
    EXPECT_TRUE(printer->entries().empty());
}

TEST_F(HtmlExportTest, OnlyJobTypesTwoAndThreeAreKnown) {
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    // Job type 1 is refused by the export entry point as well. Neither a file nor a printer call
    // results from any refused type.
    for (const qint32 jobType : {1, 4, 0, -2}) {
        CLvwPrint output;
        output.lvwToPrint = &lvw();
        EXPECT_EQ(output.ExportListView(jobType, out(), 1, QStringLiteral("Arial"),
                                        QStringLiteral("Foods"), {}, {}, {}, 12),
                  1);
        EXPECT_EQ(output.LastErrorMsg(),
                  QStringLiteral("Incorrect type of print job was specified."));
    }
    EXPECT_FALSE(QFileInfo::exists(out()));
    EXPECT_TRUE(printer->entries().empty());
}

TEST_F(HtmlExportTest, AFailuresTextOutlivesALaterSuccess) {
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    EXPECT_EQ(output.LastErrorMsg(), QString());
    ASSERT_EQ(exportTo(output, QString(), QStringLiteral("Foods")), 1);
    const QString failure = output.LastErrorMsg();
    EXPECT_FALSE(failure.isEmpty());

    EXPECT_EQ(exportTo(output, out(), QStringLiteral("Foods")), 0);
    // A success leaves the text from the earlier failure as it was; only a failure writes
    // LastErrorMsg.
    EXPECT_EQ(output.LastErrorMsg(), failure);
    EXPECT_TRUE(QFileInfo::exists(out()));
}

}  // namespace
