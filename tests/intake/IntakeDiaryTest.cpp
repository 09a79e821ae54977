/*
 * Tests the daily intake window (frmDIn), which is opened from the start window and has two lists:
 * LView holds the foods and LstView holds the chosen member's diary. Tests drive it as a person
 * would, by clicking items and headers, typing and choosing, and then read back the lists, the
 * fields and the dayin table through count(). DiaryTest's SetUp adds three members and gives the
 * remembered one an id above 16 bits. It also stores that member's name under "Defter", so the
 * window opens on that member. Warnings and confirmations are queued on the host before the click
 * that raises them.
 */
#include "foods/frmUnit.h"
#include "frame/frmStrt.h"
#include "intake/IntakeFixture.h"
#include "intake/frmDIn.h"
#include "ui/Constants.h"

namespace {

using namespace intake_test;

class DiaryTest : public IntakeTest {
  protected:
    void SetUp() override {
        IntakeTest::SetUp();
        asha = beyond16Bits(addMember(QStringLiteral("Asha")));
        meena = addMember(QStringLiteral("Meena"));
        // A man in the men's group, so the member list holds more than one group.
        addMember(QStringLiteral("Vikram"), QStringLiteral("Male"), 45, kManGroup);
        // The window opens on the member named here, which is the one with the large id.
        setOption(QStringLiteral("Defter"), QStringLiteral("Asha"));
    }
    static frmDIn& open() {
        // The window is opened by clicking the start window's label, and its single instance is
        // returned.
        frmStrt::instance().Label1.click();
        return frmDIn::instance();
    }
    // A person picks the food, types the amount, chooses the unit and saves.
    static void save(frmDIn& f, const QString& food, const QString& amount,
                     const QString& unit = QStringLiteral("Grams")) {
        // The food must be clicked first, because clicking it fills the unit box that is chosen
        // from next.
        f.LView.clickItem(food);
        f.txtQuan.type(amount);
        f.cmbUnit.choose(unit);
        f.cmdAdd.click();
    }
    void expectWarning(const QString& text) {
        // The warning is only expected, with no answer given, since an OK-only box has one
        // outcome.
        host.expectMsgBox(text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"));
    }
    qint32 asha = 0;
    qint32 meena = 0;
};

TEST_F(DiaryTest, OpensOnTheRememberedMemberWithTheDiaryInCalendarOrder) {
    // The days are given out of order, across a year change and a leap day. As dd-MM-yyyy text,
    // 01-01-2024 would sort first; in calendar order, 31-12-2023 does.
    for (const QDate& day : {QDate(2024, 3, 1), QDate(2023, 12, 31), QDate(2024, 2, 29),
                             QDate(2024, 1, 15), QDate(2024, 1, 1)}) {
        eat(asha, day, QStringLiteral("Bajra"), 100);
    }
    frmDIn& f = open();
    // The remembered member is listed first, the others follow, and "-" for no member comes last.
    EXPECT_EQ(entries(f.cmbUser), (QStringList{QStringLiteral("Asha"), QStringLiteral("Meena"),
                                               QStringLiteral("Vikram"), QStringLiteral("-")}));
    const QStringList ascending = {QStringLiteral("31-12-2023"), QStringLiteral("01-01-2024"),
                                   QStringLiteral("15-01-2024"), QStringLiteral("29-02-2024"),
                                   QStringLiteral("01-03-2024")};
    EXPECT_EQ(column(f.LstView, 0), ascending);
    EXPECT_EQ(icons(f.LstView), (QList<int>{2, 0, 0, 0, 0}));
    EXPECT_TRUE(f.cmdDelete.Enabled());
    // The food list holds every food in the data file, and its first entry starts selected.
    EXPECT_EQ(f.LView.ListItems.Count(), count(QStringLiteral("SELECT COUNT(*) FROM food")));
    EXPECT_EQ(f.LView.SelectedItem()->Text(), QStringLiteral("Agathi leaves"));

    f.LstView.clickHeader(1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(f.LstView, 0), descending);
    EXPECT_EQ(icons(f.LstView), (QList<int>{1, 0, 0, 0, 0}));
    f.LstView.clickHeader(1);
    EXPECT_EQ(column(f.LstView, 0), ascending);

    // Choosing "-" empties the diary and disables Delete, since there is nothing to delete.
    f.cmbUser.choose(QStringLiteral("-"));
    EXPECT_EQ(f.LstView.ListItems.Count(), 0);
    EXPECT_FALSE(f.cmdDelete.Enabled());
    // Escape closes the window.
    f.pressKey(ui::vbKeyEscape);
    EXPECT_FALSE(frmDIn::isLoaded());

    setOption(QStringLiteral("Defter"), QStringLiteral("-"));
    // With "-" remembered, "-" moves to the top and the members follow.
    EXPECT_EQ(entries(open().cmbUser),
              (QStringList{QStringLiteral("-"), QStringLiteral("Asha"), QStringLiteral("Meena"),
                           QStringLiteral("Vikram")}));
    EXPECT_FALSE(frmDIn::instance().cmdDelete.Enabled());
}

TEST_F(DiaryTest, SavesTheAmountInGramsOfTheFoodsOwnUnitOncePerDay) {
    // One food gets two units of different sizes, and another food gets a unit with the same name
    // but a different size.
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Plate"), 250, QStringLiteral("Other"));
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Cup"), 150);
    addUnit(QStringLiteral("Barley"), QStringLiteral("Cup"), 200);
    frmDIn& f = open();
    f.LView.clickItem(QStringLiteral("Bajra"));
    EXPECT_EQ(f.txtFood.Text(), QStringLiteral("Bajra"));
    // Clicking the food fills the unit box with only that food's units, and Grams comes last.
    EXPECT_EQ(entries(f.cmbUnit), (QStringList{QStringLiteral("Cup"), QStringLiteral("Plate"),
                                               QStringLiteral("Grams")}));
    save(f, QStringLiteral("Bajra"), QStringLiteral("2"), QStringLiteral("Cup"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dayin WHERE uid = 70000")), 1);
    // The third column, the food's name in a chosen language, is empty because no language is
    // chosen.
    EXPECT_EQ(f.LstView.rowTexts(1), (QStringList{day(0), QStringLiteral("Bajra"), QString(),
                                                  QStringLiteral("300"), QStringLiteral("Grams")}));
    // The entry starts again, with the units of the food still picked.
    EXPECT_EQ(f.txtFood.Text(), QString());
    EXPECT_EQ(f.txtQuan.Text(), QString());
    // The unit box keeps Cup, since the food's units stay loaded after the entry is cleared.
    EXPECT_EQ(f.cmbUnit.Text(), QStringLiteral("Cup"));

    // The same food on the same day is refused even with a different amount. The entry stays
    // filled, and the amount is shown formatted.
    expectWarning(QStringLiteral("Duplicate record"));
    save(f, QStringLiteral("Bajra"), QStringLiteral("1"), QStringLiteral("Cup"));
    EXPECT_EQ(f.txtFood.Text(), QStringLiteral("Bajra"));
    EXPECT_EQ(f.txtQuan.Text(), QStringLiteral("00001.00"));

    // The day as the person changed it shows with slashes and is stored with hyphens; Reset
    // shows hyphens again.
    EXPECT_EQ(f.DTP.displayText(), day(0));
    f.DTP.setDate(QDate::currentDate().addDays(-1));
    EXPECT_EQ(f.DTP.displayText(), QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
    // This saves the still-filled 1 Cup (150 g) on the day just changed. After saving, the day
    // goes back to today, which the next save uses.
    f.cmdAdd.click();
    // Half a Cup of the second food's 200 g unit stores 100 g.
    save(f, QStringLiteral("Barley"), QStringLiteral("0.5"), QStringLiteral("Cup"));
    EXPECT_EQ(f.DTP.displayText(), day(0));
    // The diary lists yesterday's entry before today's two.
    EXPECT_EQ(column(f.LstView, 0), (QStringList{day(-1), day(0), day(0)}));
    EXPECT_EQ(column(f.LstView, 3),
              (QStringList{QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("100")}));
}

TEST_F(DiaryTest, TheUnitsWindowKeepsTheUnitsOfThePickedFood) {
    frmDIn& f = open();
    f.LView.clickItem(QStringLiteral("Ragi"));
    // The lambda runs when the units window opens modally, and it acts as the person in that
    // window.
    host.expectModal<frmUnit>([](frmUnit& units) {
        // UnitCaller tells the units window which window called it.
        EXPECT_EQ(core::UnitCaller, QStringLiteral("IntakeOn"));
        EXPECT_EQ(units.CurrentFood(), QStringLiteral("Ragi"));
        units.txtUnitname.type(QStringLiteral("Bowl"));
        units.txtsizeingrams.type(QStringLiteral("250"));
        units.cmdDefault.choose(QStringLiteral("Default"));
        units.Command2.click();
        units.Command1.click();
    });
    f.cmdUnit.click();
    // After the units window closes, the intake window reloads the units, so the new Bowl appears
    // before Grams.
    EXPECT_EQ(entries(f.cmbUnit), (QStringList{QStringLiteral("Bowl"), QStringLiteral("Grams")}));
    save(f, QStringLiteral("Ragi"), QStringLiteral("2"), QStringLiteral("Bowl"));
    // Two Bowls at 250 g each store 500 g.
    EXPECT_EQ(column(f.LstView, 3), QStringList{QStringLiteral("500")});
}

TEST_F(DiaryTest, SaveRefusesBadEntriesAndSaysWhyItFails) {
    addFood(9001, QStringLiteral("Mother's dal"), {{kProtein, 20}});
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Cup"), 150);
    // With "-" remembered, no member is chosen, so the first save is refused for that reason.
    setOption(QStringLiteral("Defter"), QStringLiteral("-"));
    frmDIn& f = open();
    expectWarning(QStringLiteral("No user selected"));
    f.cmdAdd.click();

    f.cmbUser.choose(QStringLiteral("Asha"));
    // An empty amount, one over 30000, a negative one, a non-number and one with a decimal comma
    // are each refused with the same warning.
    for (const QString& amount : {QString(), QStringLiteral("30000.01"), QStringLiteral("-1"),
                                  QStringLiteral("abc"), QStringLiteral("0,125")}) {
        expectWarning(QStringLiteral("Some fields are empty"));
        save(f, QStringLiteral("Bajra"), amount);
    }
    // Only the food whose name holds an apostrophe raises this warning. The next two saves go
    // through.
    expectWarning(QStringLiteral("Do not enter '"));
    save(f, QStringLiteral("Mother's dal"), QStringLiteral("10"));
    save(f, QStringLiteral("Bajra"), QStringLiteral("30000"));
    save(f, QStringLiteral("Barley"), QStringLiteral("0"));
    EXPECT_EQ(column(f.LstView, 3), (QStringList{QStringLiteral("30000"), QStringLiteral("0")}));

    // The unit is removed by another window while it is chosen here.
    f.LView.clickItem(QStringLiteral("Bajra"));
    f.cmbUnit.choose(QStringLiteral("Cup"));
    // Every unit is deleted behind the window's back, while Cup is still chosen in the box.
    core::cn.Execute(QStringLiteral("DELETE FROM FoodUnit"));
    expectWarning(QStringLiteral(
        "The intake could not be saved: the unit 'Cup' is not defined for 'Bajra'."));
    f.txtQuan.type(QStringLiteral("1"));
    f.cmdAdd.click();
    // The failed save adds no row, so the diary still holds the two earlier entries.
    EXPECT_EQ(f.LstView.ListItems.Count(), 2);
}

TEST_F(DiaryTest, HeaderIconsChooseTheOrderAndRefillsKeepIt) {
    eat(asha, QDate(2024, 1, 2), QStringLiteral("Ragi"), 50);
    eat(asha, QDate(2024, 1, 1), QStringLiteral("Barley"), 300);
    eat(asha, QDate(2024, 1, 3), QStringLiteral("Bajra"), 120);
    eat(meena, QDate(2024, 1, 3), QStringLiteral("Bajra"), 80);
    eat(meena, QDate(2024, 1, 4), QStringLiteral("Ragi"), 90);
    frmDIn& f = open();
    // Headers count from 1 and column() from 0, so header 4 is the amount column. Its first click
    // sorts descending (icon 1): 300, 120, 50.
    f.LstView.clickHeader(4);
    EXPECT_EQ(icons(f.LstView), (QList<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(column(f.LstView, 3),
              (QStringList{QStringLiteral("300"), QStringLiteral("120"), QStringLiteral("50")}));
    // Refilling the diary for another member keeps the amount order, giving 90 then 80.
    f.cmbUser.choose(QStringLiteral("Meena"));
    EXPECT_EQ(column(f.LstView, 3), (QStringList{QStringLiteral("90"), QStringLiteral("80")}));
    f.LstView.clickHeader(4);
    EXPECT_EQ(icons(f.LstView), (QList<int>{0, 0, 0, 2, 0}));
    EXPECT_EQ(column(f.LstView, 3), (QStringList{QStringLiteral("80"), QStringLiteral("90")}));

    // The icon reverses what was shown; the list's own direction flips from ascending.
    f.LstView.clickHeader(2);
    // A new column starts from the direction last shown. After ascending amounts, the food column
    // sorts descending, so its icon is 1.
    EXPECT_EQ(icons(f.LstView), (QList<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(column(f.LstView, 1), (QStringList{QStringLiteral("Ragi"), QStringLiteral("Bajra")}));
    // After a save refills the diary, the descending food order and its icon remain.
    save(f, QStringLiteral("Wheat, semolina"), QStringLiteral("10"));
    EXPECT_EQ(column(f.LstView, 1), (QStringList{QStringLiteral("Wheat, semolina"),
                                                 QStringLiteral("Ragi"), QStringLiteral("Bajra")}));
    EXPECT_EQ(icons(f.LstView), (QList<int>{0, 1, 0, 0, 0}));

    // Food list: one direction for its three columns.
    f.LView.clickHeader(1);
    EXPECT_EQ(icons(f.LView), (QList<int>{1, 0, 0}));
    f.LView.clickHeader(3);
    // The food list shares one direction across its columns. After descending on column 1,
    // clicking column 3 gives ascending (icon 2).
    EXPECT_EQ(icons(f.LView), (QList<int>{0, 0, 2}));
    // With categories ascending, the first row's category is ANIMAL MEAT.
    EXPECT_EQ(f.LView.ListItems(1).SubItems(2), QStringLiteral("ANIMAL MEAT"));
}

TEST_F(DiaryTest, NamesakesAreToldApartAndEachKeepsHerOwnDiary) {
    // Same name, different prefix; the new member's id is kept to check her rows.
    const qint32 miss = addNamesake(QStringLiteral("Asha"), QStringLiteral("Miss"));
    eat(asha, QDate(2024, 1, 1), QStringLiteral("Bajra"), 100);
    frmDIn& f = open();
    // The remembered name stands for its lowest userid.
    EXPECT_EQ(entries(f.cmbUser),
              (QStringList{"Asha (Mrs.)", "Asha (Miss)", "Meena", "Vikram", "-"}));
    EXPECT_EQ(column(f.LstView, 3), QStringList{QStringLiteral("100")});

    f.cmbUser.choose(QStringLiteral("Asha (Miss)"));
    EXPECT_EQ(f.LstView.ListItems.Count(), 0);
    save(f, QStringLiteral("Bajra"), QStringLiteral("200"));
    EXPECT_EQ(column(f.LstView, 3), QStringList{QStringLiteral("200")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dayin WHERE uid = ?"), {miss}), 1);
    // The page tells her from her namesake as the list does.
    const QString page = exportPage(f.cmdExport, QStringLiteral("diary.html"));
    // The exported page names the member with her prefix, on a line ending in CR LF.
    EXPECT_TRUE(page.contains(QStringLiteral("User : Asha (Miss)\r\n")));

    f.LstView.clickItem(1);
    host.expectMsgBox(QStringLiteral("Do you want to delete ?"), ui::vbYesNo | ui::vbQuestion,
                      QStringLiteral("Kelvora"))
        .answer(ui::vbNo);
    f.cmdDelete.click();
    EXPECT_EQ(f.LstView.ListItems.Count(), 1);
    host.expectMsgBox(QStringLiteral("Do you want to delete ?")).answer(ui::vbYes);
    f.cmdDelete.click();
    EXPECT_EQ(f.LstView.ListItems.Count(), 0);
    EXPECT_FALSE(f.cmdDelete.Enabled());
    // Only the namesake's row is deleted, and the other member's single entry remains.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dayin WHERE uid = ?"), {asha}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dayin")), 1);
    f.cmbUser.choose(QStringLiteral("Asha (Mrs.)"));
    EXPECT_EQ(column(f.LstView, 3), QStringList{QStringLiteral("100")});
}

TEST_F(DiaryTest, QuantityIsFormattedOnLeavingAndKeysActOnTheWindow) {
    frmDIn& f = open();
    // On leaving the field, the amount is trimmed, rounded to two decimals and padded to five
    // integer digits: 250.456 becomes 00250.46. 45000 is formatted even though it is over 30000,
    // because the limit is checked only on saving. Text that is not a number is only trimmed.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("7"), QStringLiteral("00007.00")},
        {QStringLiteral(" 250.456 "), QStringLiteral("00250.46")},
        {QStringLiteral("45000"), QStringLiteral("45000.00")},
        {QStringLiteral(" abc "), QStringLiteral("abc")}};
    for (const auto& [typed, shown] : cases) {
        f.txtQuan.type(typed);
        f.DTP.focus();
        EXPECT_EQ(f.txtQuan.Text(), shown);
    }
    // 1e400 is beyond the range of a double. Leaving the field raises the warning, and focus stays
    // in the quantity box.
    f.txtQuan.type(QStringLiteral("1e400"));
    expectWarning(QStringLiteral("Too big number, enter between 0 and 30000"));
    f.DTP.focus();
    EXPECT_EQ(f.ActiveControl(), &f.txtQuan);
    // A valid amount, so later focus changes raise no warning.
    f.txtQuan.type(QStringLiteral("5"));

    // F2 moves focus to the member box.
    f.pressKey(ui::vbKeyF2);
    EXPECT_EQ(f.ActiveControl(), &f.cmbUser);
    f.cmdClose.click();
    EXPECT_FALSE(frmDIn::isLoaded());
}

TEST_F(DiaryTest, TheFoodHighlightedByKeysAndTheDayTypedAreWhatIsSaved) {
    frmDIn& f = open();
    // Clicking the first food gives the list focus, so the typed letters search it.
    f.LView.clickItem(1);
    // Typing a prefix moves the selection to the first food starting with it, and the food box
    // follows.
    f.LView.typeKeys(QStringLiteral("Rice"));
    EXPECT_EQ(f.LView.SelectedItem()->Text(), QStringLiteral("Rice bran oil"));
    EXPECT_EQ(f.txtFood.Text(), QStringLiteral("Rice bran oil"));
    // Arrow keys move the selection too, and the food box follows each move.
    f.LView.pressKey(ui::vbKeyDown);
    const QString next = f.LView.SelectedItem()->Text();
    EXPECT_EQ(f.txtFood.Text(), next);

    // Digits typed into the day; the field shows slashes as soon as the day has changed.
    f.DTP.typeKeys(QStringLiteral("15032024"));
    EXPECT_EQ(f.DTP.displayText(), QStringLiteral("15/03/2024"));
    f.txtQuan.type(QStringLiteral("40"));
    f.cmdAdd.click();
    // The day is stored with hyphens, whatever the field shows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dayin WHERE foodname = ? AND idate = "
                                   "'15-03-2024'"),
                    {next}),
              1);
}

// What Save stores is what the window shows when another category refills the food list.
TEST_F(DiaryTest, ARefilledFoodListKeepsThePickedFoodOrTheBoxLetsGoOfIt) {
    frmDIn& f = open();
    f.LView.clickItem(1);
    // Lowercase letters still find the food.
    f.LView.typeKeys(QStringLiteral("wheat"));
    // A category that holds the selected food keeps it selected after the refill.
    f.cmbCat.choose(QStringLiteral("CEREALS AND MILLETS"));
    EXPECT_EQ(f.LView.SelectedItem()->Text(), QStringLiteral("Wheat flour, atta"));
    EXPECT_EQ(f.txtFood.Text(), QStringLiteral("Wheat flour, atta"));
    // A category that does not hold it clears both the selection and the food box. The save at 538
    // is then refused as having empty fields.
    f.cmbCat.choose(QStringLiteral("GREEN LEAFY VEGETABLES"));
    EXPECT_EQ(f.LView.SelectedItem(), nullptr);
    EXPECT_EQ(f.txtFood.Text(), QString());
    f.txtQuan.type(QStringLiteral("100"));
    expectWarning(QStringLiteral("Some fields are empty"));
    f.cmdAdd.click();
}

// A column placed before FOOD moves every later header along.
TEST_F(DiaryTest, TheDiaryFindsItsColumnsByTheirKeysWhereverTheyStand) {
    eat(asha, QDate(2024, 1, 1), QStringLiteral("Barley"), 300);
    eat(asha, QDate(2024, 1, 2), QStringLiteral("Ragi"), 50);
    frmDIn& f = open();
    // A NOTE column keyed "x" is inserted before FOOD, shifting every later column by one
    // position.
    f.LstView.ColumnHeaders.Add(2, QStringLiteral("x"), QStringLiteral("NOTE"));
    // The header is found by its key, not by its position.
    f.LstView.clickHeader(QStringLiteral("d"));
    f.LstView.clickHeader(QStringLiteral("d"));
    EXPECT_EQ(column(f.LstView, 3), (QStringList{"50", "300"}));
    f.LstView.clickItem(1);
    host.expectMsgBox(QStringLiteral("Do you want to delete ?")).answer(ui::vbYes);
    // The delete works out the entry's food from the row by column key, so the other entry is the
    // one left.
    f.cmdDelete.click();
    EXPECT_EQ(column(f.LstView, 1), QStringList{QStringLiteral("Barley")});
}

TEST_F(DiaryTest, AnotherLanguageNamesTheFoodsThatHaveANameInIt) {
    // Two foods with the same name, the higher id added first.
    addFood(9102, QStringLiteral("Twin"), {{kProtein, 90}});
    addFood(9101, QStringLiteral("Twin"), {{kProtein, 10}});
    // Every food with an id above 9100 gets a Hindi name made from its id, such as "Jumla 9101".
    core::cn.Execute(
        QStringLiteral("INSERT INTO lang (foodid, langid, foodlangname) SELECT "
                       "foodid, langid, 'Jumla ' || foodid FROM food, langcat "
                       "WHERE foodid > 9100 AND langname = 'Hindi'"));
    // The eaten food is listed under the name of the lower id, 9101.
    eat(asha, QDate(2024, 1, 1), QStringLiteral("Twin"), 100);
    eat(asha, QDate(2024, 1, 2), QStringLiteral("Barley"), 100);
    addFood(9001, QStringLiteral("Nameless"), {{kProtein, 1}});  // no name in any language
    eat(asha, QDate(2024, 1, 3), QStringLiteral("Nameless"), 100);
    frmDIn& f = open();
    f.cmbLang.choose(QStringLiteral("Hindi"));
    // In a chosen language, the food list holds only the foods that have a name in that language.
    EXPECT_EQ(f.LView.ListItems.Count(),
              count(QStringLiteral("SELECT COUNT(*) FROM lang JOIN langcat USING (langid) "
                                   "WHERE langname = 'Hindi'")));
    EXPECT_EQ(f.LView.FindItem(QStringLiteral("Barley"))->SubItems(1), QStringLiteral("Jau"));
    // Only the two entries whose food has a Hindi name are listed, each under that name.
    EXPECT_EQ(column(f.LstView, 2),
              (QStringList{QStringLiteral("Jumla 9101"), QStringLiteral("Jau")}));

    const QString html = exportPage(f.cmdExport, QStringLiteral("diary.html"));
    // The exported page carries the report title, the member and the names in the chosen language.
    EXPECT_TRUE(html.contains(QStringLiteral("Daily Intakes")));
    EXPECT_TRUE(html.contains(QStringLiteral("User : Asha")));
    EXPECT_TRUE(html.contains(QStringLiteral("Jumla 9101")));
}

}  // namespace
