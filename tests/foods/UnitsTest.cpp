/*
 * Tests the units window as frmDiary and frmRecipe open it, checking what it shows, what it writes
 * to FoodUnit and the unit master table, and what the caller gets back. Each test shows a caller,
 * picks a food in its list, queues the window as a modal with host.expectModal and then clicks the
 * caller's unit button, so the queued lambda acts inside the open window. Every message box has to
 * be expected before the click that raises it. Once the window is gone the tests read the stored
 * rows back in insertion order.
 */
#include "db/Recordset.h"
#include "foods/CallerForms.h"
#include "foods/ServingUnits.h"
#include "foods/UnitCaller.h"
#include "foods/frmUnit.h"
#include "frame/core.h"
#include "support/DataBuilders.h"
#include "support/ProgramFixture.h"
#include "ui/Constants.h"

namespace {

using foods_test::frmDiary;
using foods_test::frmRecipe;

// One FoodUnit row as rows() reads it; the defaulted == compares all four fields, so an expected
// list must match the description as well.
struct UnitRow {
    QString name;
    int grams;
    QString status;
    QString description;
    bool operator==(const UnitRow&) const = default;
};

// Lets googletest print a UnitRow when an expectation fails; the description is left out of the
// printout even though == compares it.
void PrintTo(const UnitRow& row, std::ostream* os) {
    *os << row.name.toStdString() << "/" << row.grams << "/" << row.status.toStdString();
}

class UnitsTest : public ProgramTest, protected DataBuilders {
  protected:
    // Each test begins on a freshly started program, so rows added by one test never reach
    // another.
    void SetUp() override { start(); }

    // Shows the caller and selects the food whose units the window will edit. Bajra is the
    // default; Barley is passed where another food's rows must stay apart.
    template <class T>
    T& caller(const QString& food = QStringLiteral("Bajra")) {
        T& form = T::instance();
        form.Show();
        form.LView.clickItem(food);
        return form;
    }
    // Opens the units window from the caller and acts in it.
    template <class T>
    void openUnits(T& form, std::function<void(frmUnit&)> act) {
        // The expectation has to be queued before the click, because the click opens the window
        // modally and the host runs act inside it. The tests then check that the window is
        // unloaded once the click returns.
        host.expectModal<frmUnit>(std::move(act));
        form.cmdUnit.click();
    }
    // Fills the three fields as a person would. Status chooses the cmdDefault entry: "Other"
    // unless a test wants a default unit, which can bring up kDefaultQuestion on Save.
    static void type(frmUnit& f, const QString& name, const QString& size,
                     const QString& status = QStringLiteral("Other")) {
        f.txtUnitname.type(name);
        f.txtsizeingrams.type(size);
        f.cmdDefault.choose(status);
    }
    // Ordered by rowid, so a unit added by addUnit comes before one saved later in the window,
    // e.g. Katori before Roti.
    static QList<UnitRow> rows(const QString& food) {
        QList<UnitRow> list;
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT UnitName, UnitSizeinGrams, status, description FROM "
                               "FoodUnit WHERE food = ? ORDER BY rowid"),
                core::cn, {food});
        for (; !rs.EOF(); rs.MoveNext()) {
            list.append(
                {rs[0].text(), static_cast<int>(rs[1].toLong()), rs[2].text(), rs[3].text()});
        }
        return list;
    }
    // Counts unit master rows of one name, which shows that a Save also writes there.
    static int unitMasterRows(const QString& name) {
        return count(QStringLiteral("SELECT COUNT(*) FROM unit WHERE UnitName = ?"), {name});
    }
    // Every refusal in the window comes as an OK-only exclamation box titled Kelvora.
    void expectSay(const QString& text) {
        host.expectMsgBox(text, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"));
    }
    // Asked on Save when Default is chosen and the food already has a default unit.
    static const QString kDefaultQuestion;
};

const QString UnitsTest::kDefaultQuestion = QStringLiteral(
    "There is already default category. Do you want to change it to normal and make this "
    "default ?");

// With the caller's list emptied no food is selected, so the unit button only warns: no window
// loads and UnitCaller stays empty.
TEST_F(UnitsTest, WithoutASelectedFoodTheCallerSaysSoAndOpensNothing) {
    frmDiary& diary = frmDiary::instance();
    diary.Show();
    diary.LView.ListItems.Clear();
    expectSay(QStringLiteral("Please select a food."));
    diary.cmdUnit.click();
    EXPECT_FALSE(frmUnit::isLoaded());
    EXPECT_EQ(core::UnitCaller, QString());
}

TEST_F(UnitsTest, SavesFromTheDiaryAndCloseRefillsItsUnitsDefaultFirst) {
    // Barley's Bowl must not show up: the window lists only the selected food's units.
    addUnit(QStringLiteral("Barley"), QStringLiteral("Bowl"), 150, QStringLiteral("Other"));
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Katori"), 60, QStringLiteral("Other"));
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [](frmUnit& f) {
        EXPECT_EQ(core::UnitCaller, QStringLiteral("IntakeOn"));
        EXPECT_EQ(f.CurrentFood(), QStringLiteral("Bajra"));
        EXPECT_EQ(f.Caption(), QStringLiteral("Units"));
        EXPECT_EQ(f.cmdDefault.Text(), QStringLiteral("Other"));
        ASSERT_EQ(f.LV.ListItems.Count(), 1);
        EXPECT_EQ(f.LV.rowTexts(1), (QStringList{QStringLiteral("Katori"), QStringLiteral("60")}));
        EXPECT_TRUE(f.Command3.Enabled());

        // Spaces around the name and size are dropped on save, and 2.5 is stored as 2 because
        // halves round to the even neighbour.
        type(f, QStringLiteral("  Roti  "), QStringLiteral(" 2.5 "), QStringLiteral("Default"));
        f.txtDescription.type(QStringLiteral("one medium roti"));
        f.Command2.click();
        EXPECT_EQ(f.LV.ListItems.Count(), 2);
        EXPECT_EQ(f.txtUnitname.Text(), QString());
        EXPECT_EQ(f.txtsizeingrams.Text(), QString());
        EXPECT_EQ(f.txtDescription.Text(), QString());
        f.Command1.click();
    });
    EXPECT_FALSE(frmUnit::isLoaded());
    EXPECT_EQ(core::UnitCaller, QString());
    // Close calls the diary back once with the food. Its unit list has the default unit first,
    // then the others, then Grams.
    EXPECT_EQ(diary.calls, QStringList{QStringLiteral("Bajra")});
    EXPECT_EQ(diary.units(), (QStringList{QStringLiteral("Roti"), QStringLiteral("Katori"),
                                          QStringLiteral("Grams")}));
    EXPECT_EQ(rows(QStringLiteral("Bajra")),
              (QList<UnitRow>{{QStringLiteral("Katori"), 60, QStringLiteral("Other"), QString()},
                              {QStringLiteral("Roti"), 2, QStringLiteral("Default"),
                               QStringLiteral("one medium roti")}}));
    EXPECT_EQ(unitMasterRows(QStringLiteral("Roti")), 1);
}

// Opened from frmRecipe the mode is ComposeOn, and a food with no units leaves Command3 disabled.
TEST_F(UnitsTest, TheRecipeCallerIsCalledBackAndEscapeCallsNoOne) {
    frmRecipe& recipe = caller<frmRecipe>(QStringLiteral("Barley"));
    openUnits(recipe, [](frmUnit& f) {
        EXPECT_EQ(core::UnitCaller, QStringLiteral("ComposeOn"));
        EXPECT_EQ(f.CurrentFood(), QStringLiteral("Barley"));
        EXPECT_EQ(f.LV.ListItems.Count(), 0);
        EXPECT_FALSE(f.Command3.Enabled());
        type(f, QStringLiteral("Cup"), QStringLiteral("200"));
        f.Command2.click();
        f.pressKey(ui::vbKeyEscape);
    });
    EXPECT_FALSE(frmUnit::isLoaded());
    // Escape leaves the caller's combo alone and the mode where it was.
    EXPECT_TRUE(recipe.calls.isEmpty());
    EXPECT_EQ(core::UnitCaller, QStringLiteral("ComposeOn"));
    EXPECT_EQ(rows(QStringLiteral("Barley")).size(), 1);

    openUnits(recipe, [](frmUnit& f) { f.Command1.click(); });
    EXPECT_EQ(recipe.calls, QStringList{QStringLiteral("Barley")});
    EXPECT_EQ(recipe.units(), (QStringList{QStringLiteral("Cup"), QStringLiteral("Grams")}));
}

// Every bad size gets the same message as an empty field: 30001 and 1e308 are over 30000, -1 is
// negative, abc is no number, and a comma is not taken as a decimal point.
TEST_F(UnitsTest, SizesAreCheckedAndRoundedHalvesToEven) {
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [this](frmUnit& f) {
        for (const char* size : {"30001", "-1", "abc", "", "0,125", "1e308"}) {
            type(f, QStringLiteral("Glass"), QString::fromLatin1(size));
            expectSay(QStringLiteral("Some fields are empty"));
            f.Command2.click();
        }
        type(f, QString(), QStringLiteral("10"));
        expectSay(QStringLiteral("Some fields are empty"));
        f.Command2.click();
        // An apostrophe is refused before the size is looked at, one message per Save.
        type(f, QStringLiteral("Mom's cup"), QString());
        expectSay(QStringLiteral("Do not enter '"));
        f.Command2.click();
        type(f, QStringLiteral("Cup"), QStringLiteral("20"));
        f.txtDescription.type(QStringLiteral("the 'big' one"));
        expectSay(QStringLiteral("Do not enter '"));
        f.Command2.click();
        f.txtDescription.clear();
        EXPECT_EQ(f.LV.ListItems.Count(), 0);

        // The accepted sizes trace the bounds and the rounding: 0 and 30000 are kept, 2.5 goes to
        // 2, 3.5 to 4 and 2.6 to 3, which gives the list checked below.
        const QStringList sizes = {"0", "30000", "2.5", "3.5", "2.6"};
        for (const QString& size : sizes) {
            type(f, QStringLiteral("U") + size, size);
            f.Command2.click();
        }
        f.Command1.click();
    });
    QList<int> grams;
    for (const UnitRow& row : rows(QStringLiteral("Bajra"))) {
        grams << row.grams;
    }
    EXPECT_EQ(grams, (QList<int>{0, 30000, 2, 4, 3}));
}

TEST_F(UnitsTest, TheDefaultQuestionsThreeAnswers) {
    // Katori begins as Bajra's default, so each Save marked Default asks the question.
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Katori"), 60, QStringLiteral("Default"));
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [this](frmUnit& f) {
        // Cancel stores nothing and keeps what was typed.
        type(f, QStringLiteral("Cup"), QStringLiteral("200"), QStringLiteral("Default"));
        host.expectMsgBox(kDefaultQuestion, ui::vbYesNoCancel | ui::vbQuestion,
                          QStringLiteral("Kelvora"))
            .answer(ui::vbCancel);
        f.Command2.click();
        EXPECT_EQ(f.txtUnitname.Text(), QStringLiteral("Cup"));
        EXPECT_EQ(f.LV.ListItems.Count(), 1);
        // No stores the new unit as "Other".
        host.expectMsgBox(kDefaultQuestion).answer(ui::vbNo);
        f.Command2.click();
        // "Other" chosen never asks.
        type(f, QStringLiteral("Plate"), QStringLiteral("300"));
        f.Command2.click();
        // Yes makes the old default "Other" and the new unit the default.
        type(f, QStringLiteral("Spoon"), QStringLiteral("5"), QStringLiteral("Default"));
        host.expectMsgBox(kDefaultQuestion).answer(ui::vbYes);
        f.Command2.click();
        f.Command1.click();
    });
    QStringList statuses;
    for (const UnitRow& row : rows(QStringLiteral("Bajra"))) {
        statuses << row.name + QLatin1Char('=') + row.status;
    }
    // Cup was stored as Other by the No answer, the Yes demoted Katori, and Spoon is now the only
    // default, which the diary lists first.
    EXPECT_EQ(statuses, (QStringList{"Katori=Other", "Cup=Other", "Plate=Other", "Spoon=Default"}));
    EXPECT_EQ(diary.units().first(), QStringLiteral("Spoon"));
}

// Saving the same name twice still gives two unit master rows, the first taking the highest unitid
// plus one.
TEST_F(UnitsTest, EverySaveAddsAUnitMasterRowWithTheNextId) {
    db::Recordset before;
    before.Open(QStringLiteral("SELECT MAX(unitid) FROM unit"), core::cn);
    const int highest = static_cast<int>(before[0].toLong());
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [](frmUnit& f) {
        type(f, QStringLiteral("Grams"), QStringLiteral("1"));
        f.Command2.click();
        type(f, QStringLiteral("Grams"), QStringLiteral("1"));
        f.Command2.click();
        f.Command1.click();
    });
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT unitid, UnitType, STD_WGT FROM unit WHERE unitid > ? ORDER BY "
                           "unitid"),
            core::cn, {highest});
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs[0].toLong(), highest + 1);
    // The stored UnitType is Grams and STD_WGT is zero, even though the size typed was 1.
    EXPECT_EQ(rs[1].text(), QStringLiteral("Grams"));
    EXPECT_EQ(rs[2].toDouble(), 0.0);
}

// Deleting the selected Cup removes both of Bajra's Cup rows, the default one included, while
// Barley's Cup stays. An emptied list disables Command3.
TEST_F(UnitsTest, DeleteRemovesEveryUnitOfThatNameAndDisablesOnAnEmptyList) {
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Cup"), 200, QStringLiteral("Other"));
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Cup"), 250, QStringLiteral("Default"));
    addUnit(QStringLiteral("Barley"), QStringLiteral("Cup"), 220, QStringLiteral("Other"));
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [](frmUnit& f) {
        ASSERT_EQ(f.LV.ListItems.Count(), 2);
        f.LV.clickItem(2);
        f.Command3.click();
        EXPECT_EQ(f.LV.ListItems.Count(), 0);
        EXPECT_FALSE(f.Command3.Enabled());
        f.Command1.click();
    });
    EXPECT_TRUE(rows(QStringLiteral("Bajra")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("Barley")).size(), 1);
}

// The trigger makes every unit master insert fail. The message carries SQLite's own error text,
// Katori still being Default shows that the demotion agreed to with Yes was undone along with the
// insert, and the typed name is kept for another try.
TEST_F(UnitsTest, AFailedSaveWritesNothingAndSaysSo) {
    addUnit(QStringLiteral("Bajra"), QStringLiteral("Katori"), 60, QStringLiteral("Default"));
    // The unit master cannot take the row: the unit and the demotion must not stay either.
    core::cn.Execute(
        QStringLiteral("CREATE TRIGGER no_units BEFORE INSERT ON unit BEGIN "
                       "SELECT RAISE(ABORT, 'the unit list is full'); END"));
    frmDiary& diary = caller<frmDiary>();
    openUnits(diary, [this](frmUnit& f) {
        type(f, QStringLiteral("Cup"), QStringLiteral("200"), QStringLiteral("Default"));
        host.expectMsgBox(kDefaultQuestion).answer(ui::vbYes);
        host.expectMsgBox(QStringLiteral("The unit was not saved. the unit list is full"),
                          ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Kelvora"));
        f.Command2.click();
        EXPECT_EQ(f.txtUnitname.Text(), QStringLiteral("Cup"));
        f.Command1.click();
    });
    EXPECT_EQ(rows(QStringLiteral("Bajra")),
              (QList<UnitRow>{{QStringLiteral("Katori"), 60, QStringLiteral("Default"), {}}}));
}

// The food is put straight into the caller's list. An apostrophe in a food name is stored and
// called back like any other, while one typed into the window's own fields is refused.
TEST_F(UnitsTest, AFoodNameWithAnApostropheIsHandledAsAnyOther) {
    frmDiary& diary = frmDiary::instance();
    diary.Show();
    diary.LView.ListItems.Add(QStringLiteral("Baker's bread"));
    diary.LView.clickItem(QStringLiteral("Baker's bread"));
    openUnits(diary, [](frmUnit& f) {
        type(f, QStringLiteral("Slice"), QStringLiteral("30"));
        f.Command2.click();
        f.Command1.click();
    });
    EXPECT_EQ(diary.units(), (QStringList{QStringLiteral("Slice"), QStringLiteral("Grams")}));
}

}  // namespace
