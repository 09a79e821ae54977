/*
 * Drives the RDA-versus-intake report window through scripted clicks and checks what it shows and
 * exports. Each test records intakes with eat, opens the window from the start frame, sets a
 * member and a date range, and presses Go. It then reads the rows, their colors, the three counter
 * captions and the day count. SetUp gives every test two members, makes Asha the Defter option,
 * and adds food 9001 with known nutrient values, so every expected figure below can be worked out
 * by hand.
 */
#include "foods/frmIdxN.h"
#include "frame/frmStrt.h"
#include "intake/IntakeFixture.h"
#include "intake/frmVRda.h"
#include "ui/Constants.h"

namespace {

using namespace intake_test;

class ReportWindowTest : public IntakeTest {
  protected:
    void SetUp() override {
        IntakeTest::SetUp();
        asha = addMember(QStringLiteral("Asha"));
        addMember(QStringLiteral("Meena"));
        setOption(QStringLiteral("Defter"), QStringLiteral("Asha"));
        // Values are per 100 g, as the energy trace below uses them. For example, 150 g gives
        // 333.333 × 1.5 = 499.9995, which is shown as 500.00 kcal.
        addFood(9001, QStringLiteral("Test dal"),
                {{kProtein, 20}, {kFat, 5}, {kEnergy, 333.333}, {kCalcium, 12.345}});
    }
    // Opens the report through the start frame's Label3, as a user would, so whatever runs on
    // opening also runs here.
    static frmVRda& open() {
        frmStrt::instance().Label3.click();
        return frmVRda::instance();
    }
    static void range(frmVRda& f, const QDate& from, const QDate& to) {
        f.DTP.setDate(from);
        f.DTP1.setDate(to);
    }
    static QStringList counters(const frmVRda& f) {
        return {f.Label1[0].Caption(), f.Label1[1].Caption(), f.Label1[2].Caption()};
    }
    // Builds the captions the three counter labels must show. The first has two spaces after the
    // equals sign and the others one, so the texts must match character for character.
    static QStringList countersOf(int deficiency, int notInRda, int more) {
        return {QStringLiteral("Deficiency. Total Nutrient(s) =  %1").arg(deficiency),
                QStringLiteral("Not in RDA, but intake. Total Nutrient(s) = %1").arg(notInRda),
                QStringLiteral("More than RDA. Total Nutrient(s) = %1").arg(more)};
    }
    qint32 asha = 0;
};

TEST_F(ReportWindowTest, AMonthOfIntakesAgainstTheRdaOfAsManyDays) {
    eat(asha, QDate(2024, 1, 31), QStringLiteral("Test dal"), 150);
    eat(asha, QDate(2024, 2, 1), QStringLiteral("Test dal"), 50);
    // 2024 has a 29 February, so the range from 31 January holds 1 + 29 = 30 days. The 1 March
    // intake falls outside it.
    eat(asha, QDate(2024, 2, 29), QStringLiteral("Test dal"), 10000);
    eat(asha, QDate(2024, 3, 1), QStringLiteral("Test dal"), 100);  // the day after
    frmVRda& f = open();
    // On opening, both pickers hold today and nothing was eaten today, so the list shows only a
    // notice row.
    EXPECT_EQ(column(f.LstView, 0), QStringList{QStringLiteral("NO ITEMS FOUND.")});
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 1"));

    EXPECT_EQ(f.DTP.displayText(), day(0));
    range(f, QDate(2024, 1, 31), QDate(2024, 2, 29));
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 30"));
    EXPECT_EQ(f.DTP.displayText() + f.DTP1.displayText(), QStringLiteral("31/01/202429/02/2024"));
    f.cmdGo.click();
    // Fifteen rows: the twelve deficiencies, FAT, PROTEIN, and VITAMIN B12, which no counter
    // takes.
    ASSERT_EQ(f.LstView.ListItems.Count(), 15);
    // 30 days of 1900 kcal; 150, 50 and 10000 g of 333.333 kcal per 100 g, rounded at each step.
    const ui::ListItem* energy = f.LstView.FindItem(QStringLiteral("ENERGY"));
    // Traced: the RDA is 30 × 1900 = 57000.00. The intakes are 500.00 + 166.67 + 33333.30 =
    // 33999.97. The difference is −23000.03, and −23000.03 / 57000 gives −40.35%.
    EXPECT_EQ(f.LstView.rowTexts(energy->Index()),
              (QStringList{QStringLiteral("ENERGY"), QStringLiteral("57000.00"),
                           QStringLiteral("33999.97"), QStringLiteral("-23000.03"),
                           QStringLiteral("-40.35%"), QStringLiteral("kcal")}));
    // A negative difference gives the row the deficiency color.
    EXPECT_EQ(energy->ForeColor(), 0x0000C0);
    const ui::ListItem* fat = f.LstView.FindItem(QStringLiteral("FAT"));
    // FAT has no RDA, so its RDA, difference and percent show '-'. Only its intake, 7.5 + 2.5 +
    // 500 = 510.00 g, is given. It is the one 'Not in RDA' row and takes a color of its own.
    EXPECT_EQ(f.LstView.rowTexts(fat->Index()),
              (QStringList{QStringLiteral("FAT"), QStringLiteral("-"), QStringLiteral("510.00"),
                           QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("g")}));
    EXPECT_EQ(fat->ForeColor(), 0x008000);
    const ui::ListItem* protein = f.LstView.FindItem(QStringLiteral("PROTEIN"));
    // At 20 g per 100 g, 150 + 50 + 10000 g gives 2040.00 against an RDA of 1650.00. That is
    // 390.00 more, and 390 / 1650 gives 23.64%. It is the one 'More than RDA' row.
    EXPECT_EQ(f.LstView.rowTexts(protein->Index()).mid(1, 4),
              (QStringList{QStringLiteral("1650.00"), QStringLiteral("2040.00"),
                           QStringLiteral("390.00"), QStringLiteral("23.64%")}));
    // VITAMIN B12, which no food is known to hold, is no deficiency.
    EXPECT_EQ(counters(f), countersOf(12, 1, 1));
    // A run leaves SYSTABLE with no rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYSTABLE")), 0);

    // Only NUTRIENT sorts.
    f.LstView.clickHeader(2);
    EXPECT_EQ(f.LstView.ListItems(1).Text(), QStringLiteral("CALCIUM"));
    // Column 1 here is the NUTRIENT column, as the icon on the first column shows. The first click
    // puts ZINC on top, and the second turns the icon to 2.
    f.LstView.clickHeader(1);
    EXPECT_EQ(icons(f.LstView), (QList<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.LstView.ListItems(1).Text(), QStringLiteral("ZINC"));
    f.LstView.clickHeader(1);
    EXPECT_EQ(icons(f.LstView), (QList<int>{2, 0, 0, 0, 0, 0}));

    // Double-clicking a nutrient row opens the nutrient index with that nutrient selected.
    f.LstView.dblClickItem(QStringLiteral("FAT"));
    ASSERT_TRUE(frmIdxN::isLoaded());
    EXPECT_EQ(frmIdxN::instance().LstView.SelectedItem()->Text(), QStringLiteral("FAT"));

    // Another member resets the pickers and their day count; the list waits for Go, and its
    // export names the run that made it.
    f.cmbUser.choose(QStringLiteral("Meena"));
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 1"));
    EXPECT_EQ(f.DTP.displayText() + f.DTP1.displayText(), day(0) + day(0));
    EXPECT_EQ(f.LstView.ListItems.Count(), 15);
    const QString html = exportPage(f.cmdExport, QStringLiteral("report.html"));
    // The export writes the range with dashes, dd-mm-yyyy, while the pickers use slashes.
    for (const char* text :
         {"RDA Vs. Intakes", "User : Asha", "From : 31-01-2024", "   To : 29-02-2024"}) {
        EXPECT_TRUE(html.contains(QString::fromLatin1(text))) << text;
    }
}

TEST_F(ReportWindowTest, EachNamesakeIsComparedWithHerOwnIntakesAndGroup) {
    const qint32 miss = addNamesake(QStringLiteral("Asha"), QStringLiteral("Miss"), 24);
    eat(asha, QDate::currentDate(), QStringLiteral("Test dal"), 100);
    eat(miss, QDate::currentDate(), QStringLiteral("Test dal"), 300);
    frmVRda& f = open();
    // Namesakes are told apart by their prefix in brackets, while a name held once, like Meena's,
    // shows bare.
    EXPECT_EQ(entries(f.cmbUser), (QStringList{"Asha (Mrs.)", "Asha (Miss)", "Meena", "-"}));
    auto energy = [&f] {
        return f.LstView.rowTexts(f.LstView.FindItem(QStringLiteral("ENERGY"))->Index()).mid(1, 2);
    };
    // Opening runs today's report for the Defter member: an RDA of 1900.00 and 100 g of Test dal,
    // with 333.333 shown as 333.33.
    EXPECT_EQ(energy(), (QStringList{QStringLiteral("1900.00"), QStringLiteral("333.33")}));
    f.cmbUser.choose(QStringLiteral("Asha (Miss)"));
    // 300 g gives 333.333 × 3 = 999.999, shown as 1000.00 against her own RDA of 2850.00.
    f.cmdGo.click();
    // Her own group, of heavy work, and her own 300 g.
    EXPECT_EQ(energy(), (QStringList{QStringLiteral("2850.00"), QStringLiteral("1000.00")}));
    // The export names the namesake together with her prefix.
    EXPECT_TRUE(exportPage(f.cmdExport, QStringLiteral("report.html"))
                    .contains(QStringLiteral("User : Asha (Miss)\r\n")));
}

// No delivered food holds any VITAMIN B12: what anyone ate of it is not known.
TEST_F(ReportWindowTest, WhatNoFoodIsKnownToHoldIsNotAvailableRatherThanLacking) {
    // Egg and milk are delivered foods that hold no VITAMIN B12 value.
    eat(asha, QDate::currentDate(), QStringLiteral("Egg, poultry, whole, raw"), 100);
    eat(asha, QDate::currentDate(), QStringLiteral("Milk, whole, Cow"), 200);
    frmVRda& f = open();
    const ui::ListItem* b12 = f.LstView.FindItem(QStringLiteral("VITAMIN B12"));
    ASSERT_NE(b12, nullptr);
    // The RDA still shows, but intake, difference and percent read 'Not Available'. The row takes
    // color 0, not the deficiency color.
    EXPECT_EQ(f.LstView.rowTexts(b12->Index()).mid(1, 4),
              (QStringList{"1.00", "Not Available", "Not Available", "Not Available"}));
    EXPECT_EQ(b12->ForeColor(), 0);
    // Thirteen of the group's fourteen fall short; CHLORIDE, CHOLINE and FOLIC FREE count nowhere.
    EXPECT_EQ(counters(f), countersOf(13, 13, 0));
    EXPECT_TRUE(exportPage(f.cmdExport, QStringLiteral("report.html"))
                    .contains(QStringLiteral("<td>VITAMIN B12</td>\r\n<td>1.00</td>\r\n"
                                             "<td>Not Available</td>")));

    // A food of the person's own that holds some says nothing of the delivered foods she ate;
    // once she eats of it, she has eaten that much.
    addFood(QStringLiteral("Test liver"), {{kB12, 1}});
    // Adding the food alone changes nothing: the intake stays 'Not Available' and the counters
    // stay at 13, 13 and 0.
    f.cmdGo.click();
    b12 = f.LstView.FindItem(QStringLiteral("VITAMIN B12"));
    EXPECT_EQ(f.LstView.rowTexts(b12->Index()).at(2), QStringLiteral("Not Available"));
    EXPECT_EQ(counters(f), countersOf(13, 13, 0));
    eat(asha, QDate::currentDate(), QStringLiteral("Test liver"), 50);
    f.cmdGo.click();
    b12 = f.LstView.FindItem(QStringLiteral("VITAMIN B12"));
    // 50 g at 1 per 100 g is 0.50 against 1.00, which gives −0.50 and −50.00%. The row now counts
    // as the fourteenth deficiency.
    EXPECT_EQ(f.LstView.rowTexts(b12->Index()).mid(1, 4),
              (QStringList{"1.00", "0.50", "-0.50", "-50.00%"}));
    EXPECT_EQ(b12->ForeColor(), 0x0000C0);
    EXPECT_EQ(counters(f), countersOf(14, 13, 0));
}

// Typing a date and pressing Return both bring a refusal, and in each case the picker falls back
// to the date it held.
TEST_F(ReportWindowTest, ATypedDayThatDoesNotExistLeavesFromOnItsDate) {
    frmVRda& f = open();
    // The field shows slashes from the first digit typed, and the refusal names that form.
    host.expectMsgBox(QStringLiteral("31/02/2026 is no date. Type the date as dd/mm/yyyy."),
                      ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"));
    // Eight digits fill dd, mm and yyyy. 31 February 2026 is refused, so From keeps today and the
    // day count stays at 1.
    f.DTP.typeKeys(QStringLiteral("31022026"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f.DTP.Value(), QDate::currentDate());
    EXPECT_EQ(f.DTP.displayText(), today);
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 1"));

    // Return refuses it too, and no report runs: this range would be refused as well.
    f.DTP1.setDate(QDate::currentDate().addDays(-1));
    // Home moves the cursor back to the day, so typing 3002 overwrites day and month and keeps the
    // year. The expected message therefore takes the year from today's text.
    f.DTP.pressKey(ui::vbKeyHome);
    f.DTP.typeKeys(QStringLiteral("3002"));
    host.expectMsgBox(QStringLiteral("30/02/") + today.right(4) +
                      QStringLiteral(" is no date. Type the date as dd/mm/yyyy."));
    f.DTP.pressKey(ui::vbKeyReturn);
    EXPECT_EQ(f.DTP.displayText(), today);
    // To lies one day before From, so the count gives 0 days.
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 0"));
}

TEST_F(ReportWindowTest, AWrongRangeOrAFailedRunLeavesNoReport) {
    eat(asha, QDate::currentDate(), QStringLiteral("Test dal"), 100);
    frmVRda& f = open();
    ASSERT_EQ(f.LstView.ListItems.Count(), 15);
    // A To before From makes the count 0. Go then refuses to run, and the earlier rows and
    // counters are cleared.
    f.DTP1.setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 0"));
    host.expectMsgBox(QStringLiteral("Please enter the correct date in from and to"),
                      ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"));
    f.cmdGo.click();
    EXPECT_EQ(f.LstView.ListItems.Count(), 0);
    EXPECT_EQ(counters(f), countersOf(0, 0, 0));
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("No of day(s) = 0"));

    f.DTP1.setDate(QDate::currentDate());
    // A NULL nutrient value in food 9001 makes the run fail. The message carries the error text,
    // the list and counters stay empty, and SYSTABLE holds no rows, as after a good run.
    core::cn.Execute(
        QStringLiteral("UPDATE foodN1 SET nutri_val = NULL WHERE foodid = 9001 "
                       "AND srl_no = 3"));
    host.expectMsgBox(QStringLiteral("The report could not be made: Invalid use of Null"));
    f.cmdGo.click();
    EXPECT_EQ(f.LstView.ListItems.Count(), 0);
    EXPECT_EQ(counters(f), countersOf(0, 0, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYSTABLE")), 0);

    // Once the NULL row is gone, the same range gives the full 15 rows again.
    core::cn.Execute(QStringLiteral("DELETE FROM foodN1 WHERE nutri_val IS NULL"));
    f.cmdGo.click();
    EXPECT_EQ(f.LstView.ListItems.Count(), 15);
}

TEST_F(ReportWindowTest, OpeningComparesTodayOnlyWhenThereIsSomeoneToCompare) {
    // With '-' as the default no member is picked, so opening shows only the notice row.
    setOption(QStringLiteral("Defter"), QStringLiteral("-"));
    frmVRda& f = open();
    EXPECT_EQ(entries(f.cmbUser),
              (QStringList{QStringLiteral("-"), QStringLiteral("Asha"), QStringLiteral("Meena")}));
    EXPECT_EQ(column(f.LstView, 0), QStringList{QStringLiteral("NO ITEMS FOUND.")});
    // Row 1 is that notice, and double-clicking it opens nothing.
    f.LstView.dblClickItem(1);  // a notice is no nutrient
    EXPECT_FALSE(frmIdxN::isLoaded());
    f.cmdClose.click();

    // With Meena deleted, Asha is the only member. Although she ate today, opening leaves the list
    // empty.
    core::cn.Execute(QStringLiteral("DELETE FROM usr WHERE FirstN = 'Meena'"));
    setOption(QStringLiteral("Defter"), QStringLiteral("Asha"));
    eat(asha, QDate::currentDate(), QStringLiteral("Test dal"), 100);
    frmVRda& alone = open();
    EXPECT_EQ(entries(alone.cmbUser), (QStringList{QStringLiteral("Asha"), QStringLiteral("-")}));
    EXPECT_EQ(alone.LstView.ListItems.Count(), 0);
}

}  // namespace
