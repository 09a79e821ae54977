/*
 * Prints the list view through a CPrinter job or the CLvwPrint facade onto a recording printer and
 * checks its recorded calls: where text lands in twips, in which font, on which page and in which
 * orientation. The helpers filter that recording: printed keeps Print entries with visible text,
 * only demands exactly one such entry with a given text, and orientationsSet lists each
 * orientation set in order. The tests cover fitting columns by shrinking the font and offering
 * through the host's message box to rotate, and the layout of title, headings and footer across
 * pages. They also cover printer and log failures, the facade's fixed choices, and PDF output when
 * the system has no printer.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTime>
#include <algorithm>
#include <vector>

#include "listoutput/CLvwPrint.h"
#include "listoutput/CPrinter.h"
#include "listoutput/ListOutputSupport.h"
#include "ui/Constants.h"

namespace {

using listoutput_test::fill;
using print::RecordingPrinter;
using Entry = RecordingPrinter::Entry;
using Kind = Entry::Kind;

// The recording printer's A4 page in twips; a line is 24 twips per point, a character 10 twips
// per point (11 in bold).
constexpr double kWidth = RecordingPrinter::PortraitWidth;
constexpr double kHeight = RecordingPrinter::PortraitHeight;
// Six 6-point lines of 144 twips each make 864 twips. In landscape the page height is kWidth, so
// the footer sits that far above kWidth instead.
constexpr double kFooterY = kHeight - 6 * 6 * 24;  // six 6-point lines above the bottom

// Asked when the columns fit portrait at no size down to 5 points; answering yes turns the page to
// landscape.
const QString kRotate = QStringLiteral(
    "The output that you have defined is currently wider than the page.  Would you like to "
    "rotate the output?");
// Shown when the columns are too wide for landscape as well; the job then stops without printing.
const QString kOverflow =
    QStringLiteral("Unable to fit output to the page even after rotating.  Please Adjust");

class PrinterJobTest : public listoutput_test::ListOutputTest {
  protected:
    // Runs one CPrinter job in Courier New at the given size, title and orientation (1 portrait, 2
    // landscape, as the tests use them). The job's error text is kept in lastError so tests can
    // read it after the job is gone.
    bool printList(qint16 size, const QString& title = QStringLiteral("Members"),
                   qint16 orientation = 1) {
        CPrinter job;
        job.setLvwToPrint(&lvw());
        job.setOrientation(orientation);
        job.setFontName(QStringLiteral("Courier New"));
        job.setFontSize(size);
        job.setTitle(title);
        const bool printed = job.PrintLvw();
        lastError = job.LastErrorMsg();
        return printed;
    }

    // A list of two columns whose texts are `left` and `right` characters long.
    void wideList(int left, int right) {
        fill(lvw(), {QStringLiteral("A"), QStringLiteral("B")},
             {{QString(left, u'w'), QString(right, u'm')}});
    }

    std::vector<Entry> printed() const {
        std::vector<Entry> found;
        for (const Entry& entry : printer->entries(Kind::Print)) {
            // Blank Print entries are dropped, so spacing lines never count as printed text.
            if (!entry.text.trimmed().isEmpty()) {
                found.push_back(entry);
            }
        }
        return found;
    }
    // Fails the test unless exactly one printed entry has this text. A default Entry is returned
    // when none does, so callers can still read its fields.
    Entry only(const QString& text) const {
        std::vector<Entry> found;
        for (const Entry& entry : printed()) {
            if (entry.text == text) {
                found.push_back(entry);
            }
        }
        EXPECT_EQ(found.size(), 1u)
            << "printed " << found.size() << " times: " << text.toStdString();
        return found.empty() ? Entry() : found.front();
    }
    // Each orientation set during the job, in order: {1} means portrait only, {1, 2} a turn to
    // landscape.
    std::vector<int> orientationsSet() const {
        std::vector<int> set;
        for (const Entry& entry : printer->entries(Kind::Orientation)) {
            set.push_back(entry.orientation);
        }
        return set;
    }

    QString lastError;
};

TEST_F(PrinterJobTest, FitsAtTheAskedSizeAndSpreadsTheSpareWidthOverTheColumns) {
    fill(lvw(), {QStringLiteral("NAME"), QStringLiteral("QTY"), QStringLiteral("UNIT")},
         {{QStringLiteral("Wheat flour"), QStringLiteral("7"), QStringLiteral("kg")},
          {QStringLiteral("Rice"), QStringLiteral("12"), QStringLiteral("g")}});
    ASSERT_TRUE(printList(12));

    // Measured in bold at 12 points: 1452 (the longest item), 396 and 528 (the headings), 2376
    // in all. (11906 - 600 - 2376) \ 3 = 2976, the remainder dropped.
    EXPECT_EQ(only(QStringLiteral("QTY")).x, 1452 + 2976);
    EXPECT_EQ(only(QStringLiteral("UNIT")).x, 1452 + 2976 + 396 + 2976);
    const Entry qty = only(QStringLiteral("QTY"));
    EXPECT_TRUE(qty.font.bold && qty.font.underline);
    EXPECT_EQ(qty.font.size, 12);

    const Entry first = only(QStringLiteral("Wheat flour"));
    const Entry second = only(QStringLiteral("Rice"));
    EXPECT_EQ(first.x, 0);
    // 12-point rows are 12 × 24 = 288 twips apart.
    EXPECT_EQ(second.y, first.y + 288);
    // The QTY cell sits at 1452 + 2976 = 4428 and the UNIT cell at 4428 + 396 + 2976 = 7800, the
    // same places as their headings.
    EXPECT_EQ(only(QStringLiteral("7")).x, 4428);
    EXPECT_EQ(only(QStringLiteral("7")).y, first.y);
    EXPECT_EQ(only(QStringLiteral("g")).x, 7800);
    EXPECT_EQ(only(QStringLiteral("g")).y, second.y);
    // Rows print in the normal face at the asked size; only the widths are measured in bold.
    EXPECT_EQ(first.font,
              (print::TextFont{QStringLiteral("Courier New"), 12, false, false, false}));
    // When the columns fit at the asked size, no message box or other host call is made.
    EXPECT_TRUE(host.calls().isEmpty()) << host.calls().join(u'\n').toStdString();
}

TEST_F(PrinterJobTest, ShrinksTheFontUntilTheColumnsFit) {
    // 110 characters: 12100 twips wide in bold at 10 points, 10890 at 9.
    wideList(60, 50);
    ASSERT_TRUE(printList(12));
    const Entry row = only(QString(60, u'w'));
    // Bold widths are 11 twips per point: 110 characters need 14520 at 12, 13310 at 11, 12100 at
    // 10 and 10890 at 9. Of these, only 10890 is within the 11906-twip page, so 9 is the size
    // used.
    EXPECT_EQ(row.font.size, 9);
    // The spare (11906 − 600 − 10890) / 2 = 208 follows the first column's 60 × 99 = 5940 twips,
    // putting the second column at 6148.
    EXPECT_EQ(only(QString(50, u'm')).x, 60 * 99 + (11906 - 600 - 10890) / 2);
    EXPECT_EQ(only(QStringLiteral("B")).x, 60 * 99 + 208);
    // The title keeps its own 16 points however far the columns shrink.
    EXPECT_EQ(only(QStringLiteral("Members")).font.size, 16);
    // Shrinking alone sets the orientation once, to portrait.
    EXPECT_EQ(orientationsSet(), std::vector<int>{1});
}

TEST_F(PrinterJobTest, ColumnsNarrowerThanThePageButNotItsMarginFitAndCloseUp) {
    // 87 characters: 11484 twips in bold at 12 points, less than the page, more than the page
    // less 600. The columns fit, and the negative spare, -178 \ 2, narrows them.
    wideList(45, 42);
    ASSERT_TRUE(printList(12));
    EXPECT_EQ(only(QString(45, u'w')).font.size, 12);
    // 45 × 132 = 5940, less 89, puts the second column at 5851.
    EXPECT_EQ(only(QString(42, u'm')).x, 45 * 132 - 89);
}

TEST_F(PrinterJobTest, TooWideForPortraitTurnsToLandscapeWhenTheUserAgrees) {
    // 220 characters: too wide for portrait even at 5 points, 14520 twips in landscape at 6.
    wideList(110, 110);
    host.expectMsgBox(kRotate, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Output to Wide"))
        .answer(ui::vbYes);
    ASSERT_TRUE(printList(12));
    EXPECT_EQ(orientationsSet(), (std::vector<int>{1, 2}));
    const Entry row = only(QString(110, u'w'));
    // At 7 points the 220 bold characters need 16940 twips, beyond the 16838 landscape width; at 6
    // points they need 14520.
    EXPECT_EQ(row.font.size, 6);
    // The widths stay as measured after a rotation: nothing is spread.
    EXPECT_EQ(only(QString(110, u'm')).x, 110 * 66);
    // The title is centred on the landscape width: 7 characters × 16 points × 11 = 1232 twips.
    EXPECT_EQ(only(QStringLiteral("Members")).x, (16838 - 7 * 16 * 11) / 2);
    // The landscape page is as high as the portrait page is wide, so the footer sits 864 twips
    // above 11906.
    EXPECT_EQ(only(QStringLiteral("-Page 1-")).y, kWidth - 6 * 6 * 24);
}

TEST_F(PrinterJobTest, TooWideAndNotTurnedPrintsAtFivePointsInPortrait) {
    wideList(110, 110);
    host.expectMsgBox(kRotate, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Output to Wide"))
        .answer(ui::vbNo);
    ASSERT_TRUE(printList(12));
    EXPECT_EQ(orientationsSet(), std::vector<int>{1});
    // Declining keeps portrait at the smallest size, 5 points, though 220 × 55 = 12100 twips
    // overrun the 11906 page. No spare is spread, so the second column starts at 6050.
    EXPECT_EQ(only(QString(110, u'w')).font.size, 5);
    EXPECT_EQ(only(QString(110, u'm')).x, 110 * 55);
    EXPECT_EQ(only(QStringLiteral("Members")).x, (kWidth - 7 * 16 * 11) / 2);
}

TEST_F(PrinterJobTest, TooWideEvenInLandscapePrintsNothing) {
    // 320 characters: 17600 twips at 5 points, wider than the landscape page.
    wideList(160, 160);
    host.expectMsgBox(kRotate, ui::vbYesNo | ui::vbQuestion).answer(ui::vbYes);
    host.expectMsgBox(kOverflow, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Output Overflow"));
    // Asked for 6 points, the job shrinks to 5 and rotates, but 320 × 55 = 17600 still exceeds
    // 16838. After the overflow box the job returns false with an empty error and prints and logs
    // nothing.
    EXPECT_FALSE(printList(6));
    EXPECT_EQ(lastError, QString());
    EXPECT_TRUE(printer->entries(Kind::Print).empty());
    EXPECT_TRUE(printer->entries(Kind::Line).empty());
    EXPECT_TRUE(printer->entries(Kind::EndDoc).empty());
    EXPECT_TRUE(logLines().isEmpty());

    // Through the facade a job that stops without a reason leaves no reason behind.
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    // Job type 1 is refused and leaves the facade's wrong-job-type text. The next call shows the
    // stopped print job's empty reason replacing that text.
    ASSERT_EQ(output.ExportListView(1, {}, 1, {}, {}, {}, {}, {}, 12), 1);
    host.expectMsgBox(kRotate).answer(ui::vbYes);
    host.expectMsgBox(kOverflow);
    EXPECT_EQ(output.ExportListView(3, {}, 1, QStringLiteral("Arial"), QStringLiteral("Members"),
                                    {}, {}, {}, 6),
              1);
    EXPECT_EQ(output.LastErrorMsg(), QString());
}

TEST_F(PrinterJobTest, ALandscapeJobThatDoesNotFitIsPrintedWithoutAQuestion) {
    wideList(160, 160);
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    // Asked for landscape, the job never offers to rotate. It shrinks to 5 points, prints the
    // 17600-twip row though it overruns the page, and returns 0.
    EXPECT_EQ(output.PrintListView(2, QStringLiteral("Arial"), QStringLiteral("Members"), 6), 0);
    EXPECT_EQ(only(QString(160, u'w')).font.size, 5);
    EXPECT_EQ(only(QString(160, u'm')).x, 160 * 55);
    EXPECT_EQ(orientationsSet(), std::vector<int>{2});
}

// 280 characters are 36960 twips in bold at 12 points, more than a 16-bit width holds, yet they
// fit a landscape page at 5 points: the list must shrink and turn, not fail. Off until the
// widths are measured in a type that holds them.
TEST_F(PrinterJobTest, AListWiderThanSixteenBitsAtTheAskedSizeStillShrinks) {
    // Each 140-character text is 140 × 55 = 7700 twips bold at 5 points, 15400 in all, within the
    // 16838 landscape width.
    wideList(140, 140);
    host.expectMsgBox(kRotate).answer(ui::vbYes);
    EXPECT_TRUE(printList(12)) << lastError.toStdString();
    EXPECT_EQ(only(QString(140, u'w')).font.size, 5);
    EXPECT_EQ(orientationsSet(), (std::vector<int>{1, 2}));
}

TEST_F(PrinterJobTest, TheFirstPageHasTheTitleTheHeadingsAndTheFooter) {
    fill(lvw(), {QStringLiteral("NAME"), QStringLiteral("QTY")},
         {{QStringLiteral("Rice"), QStringLiteral("2")}});
    // Read before printing and again in the check below, so a date change during the job still
    // matches one of the two.
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    ASSERT_TRUE(printList(12));

    // "Members" is 1232 twips wide in bold at 16 points and 384 high, centred.
    const double titleX = (kWidth - 1232) / 2;
    const Entry title = only(QStringLiteral("Members"));
    EXPECT_EQ(title.x, titleX);
    EXPECT_EQ(title.y, 0);
    EXPECT_EQ(title.font.size, 16);
    EXPECT_TRUE(title.font.bold);
    // The only line drawn is the 20-wide black rule under the title, from its left edge to its
    // right edge at the title's bottom, y 384.
    const std::vector<Entry> rules = printer->entries(Kind::Line);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].x, titleX);
    EXPECT_EQ(rules[0].x2, titleX + 1232);
    EXPECT_EQ(rules[0].y, 384);
    EXPECT_EQ(rules[0].y2, 384);
    EXPECT_EQ(rules[0].drawWidth, 20);
    EXPECT_EQ(rules[0].colour, QColor(Qt::black));

    // A blank 16-point line, the headings, an empty line, then the rows.
    const Entry name = only(QStringLiteral("NAME"));
    EXPECT_EQ(name.x, 0);
    // Headings start below the title line and a blank 16-point line, at 2 × 384 = 768.
    EXPECT_EQ(name.y, 2 * 384);
    EXPECT_EQ(only(QStringLiteral("QTY")).y, name.y);
    // An empty 12-point line after the headings puts the first row 2 × 288 below them, and rows
    // drop the underline the headings carry.
    EXPECT_EQ(only(QStringLiteral("Rice")).y, name.y + 2 * 288);
    EXPECT_FALSE(only(QStringLiteral("Rice")).font.underline);

    const Entry page = only(QStringLiteral("-Page 1-"));
    EXPECT_EQ(page.font.size, 6);
    EXPECT_EQ(page.y, kFooterY);
    // '-Page 1-' is 8 characters of 60 twips at 6 points, centred on the page.
    EXPECT_EQ(page.x, (kWidth - 8 * 60) / 2);
    std::vector<Entry> footer;
    for (const Entry& entry : printed()) {
        // Three entries share the footer line. The page number is the one that ends the line, so
        // the two kept are the date at the left and the text at the right.
        if (entry.y == kFooterY && !entry.endLine) {
            footer.push_back(entry);
        }
    }
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0].x, 0);
    EXPECT_TRUE(footer[0].text == today ||
                footer[0].text ==
                    QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The right-hand text starts 2.5 times its 6-point width in from the right edge.
    EXPECT_EQ(footer[1].x, kWidth - 2.5 * footer[1].text.size() * 60);
    EXPECT_EQ(footer[1].font.size, 6);

    const std::vector<Entry> end = printer->entries(Kind::EndDoc);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].page, 1);
    // EndDoc, on page 1, is the last call recorded.
    EXPECT_EQ(printer->entries().back().kind, Kind::EndDoc);
}

// Prints 130 rows of name and quantity once in SetUp and keeps the page count. The tests then only
// read the recording.
class LongListTest : public PrinterJobTest {
  protected:
    void SetUp() override {
        fill(lvw(), {QStringLiteral("NAME"), QStringLiteral("QTY")}, {});
        for (int i = 1; i <= kRows; ++i) {
            ui::ListItem& item = lvw().ListItems.Add(QStringLiteral("Food %1").arg(i));
            item.setSubItems(1, QString::number(i * 10));
        }
        ASSERT_TRUE(printList(12));
        // The page of the EndDoc entry is the last page printed.
        pages = printer->entries(Kind::EndDoc).at(0).page;
    }
    static constexpr int kRows = 130;
    int pages = 0;
};

TEST_F(LongListTest, EveryPageHasTheHeadingsAndItsOwnFooterButOnlyTheFirstTheTitle) {
    ASSERT_GE(pages, 3);
    // Each page after the first is started by exactly one PageBreak or NewPage entry.
    EXPECT_EQ(printer->entries(Kind::PageBreak).size() + printer->entries(Kind::NewPage).size(),
              static_cast<size_t>(pages - 1));
    EXPECT_EQ(only(QStringLiteral("Members")).page, 1);
    ASSERT_EQ(printer->entries(Kind::Line).size(), 1u);
    EXPECT_EQ(printer->entries(Kind::Line)[0].page, 1);

    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        std::vector<Entry> onPage;
        for (const Entry& entry : printed()) {
            // With the title left out, each page's first two printed texts must be the bold
            // headings, and its footer must carry its own page number exactly once.
            if (entry.page == p && entry.text != QStringLiteral("Members")) {
                onPage.push_back(entry);
            }
        }
        ASSERT_GE(onPage.size(), 2u);
        EXPECT_EQ(onPage[0].text, QStringLiteral("NAME"));
        EXPECT_EQ(onPage[1].text, QStringLiteral("QTY"));
        EXPECT_TRUE(onPage[0].font.bold);
        EXPECT_EQ(std::count_if(
                      onPage.begin(), onPage.end(),
                      [&](const Entry& e) { return e.text == QStringLiteral("-Page %1-").arg(p); }),
                  1);
    }
}

TEST_F(LongListTest, EveryRowIsPrintedOnceInOrderWithItsColumnsOnOneLine) {
    int expected = 1;
    double lastY = -1;
    int lastPage = 1;
    const std::vector<Entry> all = printed();
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i].text.startsWith(QStringLiteral("Food "))) {
            continue;
        }
        // Food entries must come in order 1 to 130 with no gap or repeat. The entry right after
        // each is its quantity, on the same y and page.
        ASSERT_EQ(all[i].text, QStringLiteral("Food %1").arg(expected));
        ASSERT_LT(i + 1, all.size());
        EXPECT_EQ(all[i + 1].text, QString::number(expected * 10));
        EXPECT_EQ(all[i + 1].y, all[i].y);
        EXPECT_EQ(all[i + 1].page, all[i].page);
        // Within a page each row lies 288 twips below the one before. The first row has nothing to
        // compare with, and the check is skipped across a page change.
        if (all[i].page == lastPage) {
            EXPECT_EQ(all[i].y, lastY < 0 ? all[i].y : lastY + 288) << all[i].text.toStdString();
        }
        lastY = all[i].y;
        lastPage = all[i].page;
        ++expected;
    }
    // Reaching 131 means all 130 rows were found.
    EXPECT_EQ(expected, kRows + 1);
}

// The rows of a full page must stop above its footer, not run through it. Off until the row
// loop starts the next page at the bottom limit instead of at the edge of the paper.
TEST_F(LongListTest, RowsStayAboveTheFooter) {
    for (const Entry& entry : printed()) {
        if (entry.text.startsWith(QStringLiteral("Food "))) {
            // A 12-point row takes 288 twips, so its bottom is at y + 288.
            EXPECT_LE(entry.y + 288, kFooterY)
                << entry.text.toStdString() << " on page " << entry.page;
        }
    }
}

TEST_F(PrinterJobTest, WithoutAPrinterTheJobFailsWithThePrintersReason) {
    usePrinter(RecordingPrinter::Mode::NoPrinter);
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    EXPECT_FALSE(printList(12));
    // The job's reason comes from the printer, and the log gets one four-line record with error
    // number 482.
    EXPECT_EQ(lastError, QStringLiteral("Printer error"));
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[1], QStringLiteral("=====Error Number = 482"));
    EXPECT_EQ(log[2], QStringLiteral("=====Error Desc = Printer error"));

    CLvwPrint output;
    output.lvwToPrint = &lvw();
    EXPECT_EQ(output.PrintListView(1, QStringLiteral("Arial"), QStringLiteral("Members"), 12), 1);
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("Printer error"));
    // The facade's failed print adds a second four-line record.
    EXPECT_EQ(logLines().size(), 8);
}

TEST_F(PrinterJobTest, AnUnwritableLogDoesNotHideThePrinterFailure) {
    // A directory under the log's name in the user folder makes the log unwritable.
    ASSERT_TRUE(QDir(userDir()).mkdir(QStringLiteral("report.Log")));
    usePrinter(RecordingPrinter::Mode::NoPrinter);
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    bool printed = true;
    EXPECT_NO_THROW(printed = printList(12));
    EXPECT_FALSE(printed);
    EXPECT_EQ(lastError, QStringLiteral("Printer error"));
}

TEST_F(PrinterJobTest, AFontSizeBelowFiveFailsInsteadOfPrintingUnmeasuredColumns) {
    fill(lvw(), {QStringLiteral("NAME"), QStringLiteral("QTY")},
         {{QStringLiteral("Rice"), QStringLiteral("2")}});
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    // Below 5 points the job fails with this text before any document is ended, and the facade
    // returns 1.
    EXPECT_EQ(output.PrintListView(2, QStringLiteral("Arial"), QStringLiteral("Members"), 4), 1);
    EXPECT_EQ(output.LastErrorMsg(), QStringLiteral("Subscript out of range"));
    EXPECT_TRUE(printer->entries(Kind::EndDoc).empty());
}

TEST_F(PrinterJobTest, TheFacadeAlwaysPrintsInPortraitAndIgnoresTheFileAndTitleLines) {
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    CLvwPrint output;
    output.lvwToPrint = &lvw();
    const QString file = path(QStringLiteral("out.html"));
    // Job type 3 ignores the orientation 2 and the file name, and it prints none of the user, from
    // and to lines. The empty title becomes LViews Output, 13 characters centred at 16 points
    // bold.
    EXPECT_EQ(output.ExportListView(3, file, 2, QStringLiteral("Arial"), QString(),
                                    QStringLiteral("User : Asha"), QStringLiteral("From : x"),
                                    QStringLiteral("To : y"), 12),
              0);
    EXPECT_EQ(orientationsSet(), std::vector<int>{1});
    EXPECT_EQ(printer->printedTexts().filter(QStringLiteral("Asha")), QStringList());
    EXPECT_EQ(printer->printedTexts().filter(QStringLiteral("From")), QStringList());
    EXPECT_EQ(only(QStringLiteral("LViews Output")).x, (kWidth - 13 * 16 * 11) / 2);
    // The font name given to the facade reaches the rows.
    EXPECT_EQ(only(QStringLiteral("Rice")).font.name, QStringLiteral("Arial"));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(PrinterJobTest, PagesWrittenToAFileAreOpenedOnceTheJobEnds) {
    const QString pdf = path(QStringLiteral("Members.pdf"));
    // The recording printer writes its pages to this PDF. Once the job ends the host must be asked
    // to open that same file, and the job's title is the one the printer was asked for.
    usePrinter(RecordingPrinter::Mode::WithPrinter, pdf);
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    host.expectOpenWithDesktop(pdf);
    EXPECT_TRUE(printList(12));
    EXPECT_EQ(titlesAsked, QStringList{QStringLiteral("Members")});
    EXPECT_EQ(printer->entries(Kind::EndDoc).size(), 1u);
}

// The person's home for the time of a test, so that what goes to their documents folder goes
// to a folder of the test's own.
class HomeFolder {
  public:
    // Saves both variables before changing them so the destructor can put them back; the config
    // folder moves under the new home.
    explicit HomeFolder(const QString& home)
        : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QFile::encodeName(home));
        // Without user-dirs.dirs there, the documents folder is ~/Documents.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    }
    ~HomeFolder() {
        qputenv("HOME", home_);
        // A null saved value means the variable was unset before, so it is unset again rather than
        // set to an empty value.
        config_.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config_);
    }
    // Copies are deleted because a copy's destructor would restore the environment a second time.
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

  private:
    QByteArray home_;
    QByteArray config_;
};

TEST_F(PrinterJobTest, WithNoPrinterOnTheSystemEachPrintoutBecomesAPdfOfItsOwn) {
    // The recording printer is not used here, so on a system with a printer the test would print a
    // real page.
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        GTEST_SKIP() << "this system has a printer; the test would print on it";
    }
    // An empty factory replaces the recording printer for this test.
    listoutput::SetPrinterFactory({});
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const HomeFolder asHome(home.path());
    const QString documents = home.path() + QStringLiteral("/Documents/");
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    // The title, the date and the time name the file; a second printout in the same second
    // gets a number.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Builds a check for a path in the documents folder that starts with LViews Output (the empty
    // title's replacement) and today's date and ends with the given text. Whatever lies between,
    // such as the time and a number, is not checked.
    auto named = [documents, today](const QString& end) {
        return [documents, today, end](const QString& file) {
            return file.startsWith(documents + QStringLiteral("LViews Output ") + today) &&
                   file.endsWith(end);
        };
    };
    host.expectOpenWithDesktop(QStringLiteral("the list's PDF"), named(QStringLiteral(".pdf")));
    ASSERT_TRUE(printList(12, QString())) << lastError.toStdString();
    host.expectOpenWithDesktop(QStringLiteral("the second PDF"), named(QStringLiteral(".pdf")));
    ASSERT_TRUE(printList(12, QString())) << lastError.toStdString();

    // Into the person's documents, never the program folder (read-only once installed).
    EXPECT_TRUE(QDir(programDir()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    const QStringList pdfs =
        QDir(documents).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // Two printouts made two separate files.
    ASSERT_EQ(pdfs.size(), 2) << host.calls().join(u'\n').toStdString();
    for (const QString& pdf : pdfs) {
        // Each file begins with the PDF signature and was passed to the host to open.
        EXPECT_TRUE(listoutput_test::readAll(documents + pdf).startsWith("%PDF"));
        EXPECT_TRUE(
            host.calls().contains(QStringLiteral("OpenWithDesktop \"%1\"").arg(documents + pdf)))
            << pdf.toStdString();
    }
}

TEST_F(PrinterJobTest, TheFooterShowsDateAndTimeInTheLocalesShortFormats) {
    const QLocale before;
    // The default locale becomes US English for the job and is put back before the first ASSERT. A
    // failing check therefore cannot leave it changed for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QLocale us;
    fill(lvw(), {QStringLiteral("NAME")}, {{QStringLiteral("Rice")}});
    // The time is read before and after printing, so the footer matches one of the two readings
    // even if the minute changes during the job.
    const QTime start = QTime::currentTime();
    const bool ok = printList(12);
    const QTime end = QTime::currentTime();
    QLocale::setDefault(before);
    ASSERT_TRUE(ok);
    std::vector<Entry> footer;
    for (const Entry& entry : printed()) {
        if (entry.y == kFooterY && !entry.endLine) {
            footer.push_back(entry);
        }
    }
    ASSERT_EQ(footer.size(), 2u);
    EXPECT_EQ(footer[0].text, us.toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(footer[1].text == us.toString(start, QLocale::ShortFormat) ||
                footer[1].text == us.toString(end, QLocale::ShortFormat))
        << footer[1].text.toStdString();
}

}  // namespace
