/*
 * Checks shared helpers in frame/core and the error handler against a test program. It covers
 * finding a list item by its text, centring one form over another, and appending error records to
 * the user's log file. Each list test starts from the same five items added in SetUp, so the
 * expected indexes and selections depend on that order. The error-log tests first place a file or
 * a directory at the log path, then read the log back line by line.
 */
#include <QDir>
#include <QFile>

#include "frame/ErrorHandler.h"
#include "frame/core.h"
#include "runtime/Error.h"
#include "support/ProgramFixture.h"
#include "ui/Form.h"
#include "ui/ListView.h"

namespace {

// A form whose only content is one list view, so the list helpers can run without the program's
// own forms.
class ListForm : public ui::FormOf<ListForm> {
  public:
    ui::ListView List{this, QStringLiteral("List")};
};

class HelpersTest : public ProgramTest {
  protected:
    // Two items differ only in case, and one begins with another's prefix, so the find tests can
    // tell a whole, case-blind match from a partial one. The items get indexes 1 to 5 in this
    // order.
    void SetUp() override {
        auto& list = ListForm::instance().List;
        list.ColumnHeaders.Add(-1, QStringLiteral("a"), QStringLiteral("NAME"));
        for (const char* name : {"Rice", "0", "Ragi flour", "RICE", "Wheat"}) {
            list.ListItems.Add(QString::fromLatin1(name));
        }
    }
    ui::ListView& list() { return ListForm::instance().List; }
    // Returns a placeholder when nothing is selected, so a test that finds no match still compares
    // plain text instead of failing on a null item.
    QString selected() {
        return list().SelectedItem() ? list().SelectedItem()->Text() : QStringLiteral("<none>");
    }
};

TEST_F(HelpersTest, FindListItemSelectsTheFirstWholeMatchWithoutCase) {
    QString text = QStringLiteral("rice");
    int where = 0;
    // Both "Rice" at index 1 and "RICE" at index 4 match without case; the first one is selected.
    core::FindListItem(list(), text, where);
    EXPECT_EQ(selected(), QStringLiteral("Rice"));
    EXPECT_EQ(list().SelectedItem()->Index(), 1);
}

TEST_F(HelpersTest, FindListItemIgnoresAPrefixMatch) {
    // Wheat is selected beforehand, and a search that matches nothing leaves that selection in
    // place.
    list().ListItems(5).setSelected(true);
    QString text = QStringLiteral("Rag");
    int where = 0;
    core::FindListItem(list(), text, where);
    EXPECT_EQ(selected(), QStringLiteral("Wheat"));
}

TEST_F(HelpersTest, FindListItemSearchesAnEmptyTextAsZero) {
    QString text;
    int where = 0;
    core::FindListItem(list(), text, where);
    // The helper writes the "0" back into the caller's text as well as searching for it.
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_EQ(selected(), QStringLiteral("0"));
}

TEST_F(HelpersTest, CenterFormAllowsANegativePosition) {
    ListForm& child = ListForm::instance();
    child.setWidth(20000);
    child.setHeight(300);
    ListForm parentForm;
    parentForm.resize(400, 300);
    // A 20000-wide child over a 400-wide parent gives roughly ScaleWidth/2 - 10000, well below
    // zero, and the helper does not clamp it to the parent's edge.
    core::CenterForm(parentForm, child);
    EXPECT_LT(child.Left(), 0);
    EXPECT_NEAR(child.Left(), parentForm.ScaleWidth() / 2 - 10000, 15);
}

TEST_F(HelpersTest, ErrorRecordsAccumulateInTheLog) {
    const QString log = userDir() + QStringLiteral("/report.Log");
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A record from an earlier run; the handler must append after it rather than overwrite the
        // file.
        file.write("earlier\r\n");
    }
    ErrorHandler handler;
    QString source = QStringLiteral("CHTML::PrintLvw");
    QString extra;
    handler.handleError(rt::Error(75, QStringLiteral("Path/File access error")), source, extra);
    handler.handleError(
        rt::Error(-2147467259, QStringLiteral("Unspecified error"), QStringLiteral("Provider")),
        source, extra);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each record is four CRLF-ended lines: a header, the number, the description and the source.
    // So one earlier line plus two records makes nine lines, and the final CRLF leaves an empty
    // tenth.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("earlier"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("An Error was raised on ")));
    EXPECT_EQ(lines[2], QStringLiteral("=====Error Number = 75"));
    EXPECT_EQ(lines[3], QStringLiteral("=====Error Desc = Path/File access error"));
    // The routine that met the error, and the error's own source beside it.
    EXPECT_EQ(lines[4], QStringLiteral("=====Error Source = CHTML::PrintLvw"));
    EXPECT_EQ(lines[6], QStringLiteral("=====Error Number = -2147467259"));
    // When the error carries its own source, that source follows the routine's name in
    // parentheses.
    EXPECT_EQ(lines[8], QStringLiteral("=====Error Source = CHTML::PrintLvw (Provider)"));
    EXPECT_EQ(lines[9], QString());
}

TEST_F(HelpersTest, AnUnwritableLogNeverRaises) {
    // A directory at the log path means the file cannot be opened for writing; the handler must
    // swallow that failure.
    QDir(userDir()).mkdir(QStringLiteral("report.Log"));
    ErrorHandler handler;
    QString source;
    QString extra;
    EXPECT_NO_THROW(handler.handleError(rt::Error(5, QStringLiteral("x")), source, extra));
}

}  // namespace
