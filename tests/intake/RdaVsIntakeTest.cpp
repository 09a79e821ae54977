/*
 * Tests intake::RdaVsIntake. DayCount, Cents and Present are tested alone as rules. Run is tested
 * against the started program's data file. Run sums a member's diary per nutrient over a range of
 * calendar days, beside the RDA of the member's group. Present then turns each total, scaled by
 * the number of days, into text and a balance class. Run works through the SYSTABLE scratch table,
 * and the tests check that table is left empty after each run. SQLite's change counter shows that
 * a run with nothing left behind writes nothing.
 */
#include <sqlite3.h>

#include "intake/IntakeFixture.h"
#include "intake/RdaVsIntake.h"

namespace {

using namespace intake_test;
namespace report = intake::RdaVsIntake;

// The nutrient code for iron, used by the trace food below.
constexpr int kIron = 10;

class RdaVsIntakeRun : public IntakeTest {
  protected:
    void SetUp() override {
        IntakeTest::SetUp();
        asha = addMember(QStringLiteral("Asha"));
        // Nutrient values are per 100 g of food. For example, 150 g of the dal gives 30 of
        // protein.
        addFood(9001, QStringLiteral("Test dal"),
                {{kProtein, 20}, {kFat, 5}, {kEnergy, 333.333}, {kCalcium, 12.345}});
        addFood(9002, QStringLiteral("Test milk"), {{kProtein, 3.2}, {kCalcium, 120}});
    }
    std::vector<report::NutrientTotal> run(const QDate& from, const QDate& to) {
        // Run gives no value when there is nothing to report. Here a value is expected, and an
        // empty vector stands in if none comes.
        const auto totals = report::Run(core::cn, asha, from, to);
        EXPECT_TRUE(totals.has_value());
        return totals.value_or(std::vector<report::NutrientTotal>{});
    }
    static const report::NutrientTotal* find(const std::vector<report::NutrientTotal>& totals,
                                             const QString& name) {
        for (const auto& total : totals) {
            if (total.nutrient == name) {
                return &total;
            }
        }
        return nullptr;
    }
    // The number of rows left in the report's scratch table.
    static int scratchRows() { return count(QStringLiteral("SELECT COUNT(*) FROM SYSTABLE")); }

    qint32 asha = 0;
};

TEST(RdaVsIntakeRules, DayCountsIncludeBothEnds) {
    EXPECT_EQ(report::DayCount(QDate(2024, 3, 5), QDate(2024, 3, 5)), 1);
    // 2024 is a leap year, so 28 Feb to 1 Mar is 3 days; in 2023 it is 2.
    EXPECT_EQ(report::DayCount(QDate(2024, 2, 28), QDate(2024, 3, 1)), 3);
    EXPECT_EQ(report::DayCount(QDate(2023, 2, 28), QDate(2023, 3, 1)), 2);
    EXPECT_EQ(report::DayCount(QDate(2023, 12, 31), QDate(2024, 1, 1)), 2);
}

TEST(RdaVsIntakeRules, CentsAsTheTextFormRoundsThem) {
    // Numbers are rounded as their decimal text reads, half away from zero. In binary, 1.005 and
    // 2.675 sit just below the half, yet they round up, and -1.005 rounds to -1.01.
    EXPECT_DOUBLE_EQ(report::Cents(1.005), 1.01);
    EXPECT_DOUBLE_EQ(report::Cents(2.675), 2.68);
    EXPECT_DOUBLE_EQ(report::Cents(-1.005), -1.01);
    EXPECT_DOUBLE_EQ(report::Cents(0.004), 0);
    EXPECT_DOUBLE_EQ(report::Cents(499.9995), 500);
    EXPECT_DOUBLE_EQ(report::Cents(1234.5678), 1234.57);
}

TEST(RdaVsIntakeRules, LinesClassByTheDifferenceAsShown) {
    // The RDA is multiplied by the days: 600 × 2 = 1200. The difference is 264.69 - 1200 =
    // -935.31, and -935.31 / 1200 gives -77.94%, which is below the RDA.
    auto line = report::Present({QStringLiteral("CALCIUM"), 600, 264.69}, 2);
    EXPECT_EQ(line.rda, QStringLiteral("1200.00"));
    EXPECT_EQ(line.intake, QStringLiteral("264.69"));
    EXPECT_EQ(line.difference, QStringLiteral("-935.31"));
    EXPECT_EQ(line.percent, QStringLiteral("-77.94%"));
    EXPECT_EQ(line.balance, report::Balance::Deficiency);

    // 55 × 3 days = 165. An intake of 0 gives a difference of -165 and -100%.
    line = report::Present({QStringLiteral("PROTEIN"), 55, 0}, 3);
    EXPECT_EQ(line.intake, QStringLiteral("0.00"));
    EXPECT_EQ(line.difference, QStringLiteral("-165.00"));
    EXPECT_EQ(line.percent, QStringLiteral("-100.00%"));

    line = report::Present({QStringLiteral("FAT"), 0, 10}, 2);
    // An RDA of 0 gives dashes instead of a difference and percent.
    EXPECT_EQ(line.rda, QStringLiteral("-"));
    EXPECT_EQ(line.difference, QStringLiteral("-"));
    EXPECT_EQ(line.percent, QStringLiteral("-"));
    EXPECT_EQ(line.balance, report::Balance::NotInRda);
    // An RDA that comes to less than half a cent over the range counts as none.
    EXPECT_EQ(report::Present({QStringLiteral("X"), 0.002, 1}, 2).rda, QStringLiteral("-"));

    // 10 × 2 = 20 equals the intake, so the line is classed Even.
    line = report::Present({QStringLiteral("ZINC"), 10, 20}, 2);
    EXPECT_EQ(line.difference, QStringLiteral("0.00"));
    EXPECT_EQ(line.percent, QStringLiteral("0.00%"));
    EXPECT_EQ(line.balance, report::Balance::Even);

    // An RDA of 1 against an intake of 5 gives a difference of 4 and 400%.
    line = report::Present({QStringLiteral("IRON"), 1, 5}, 1);
    EXPECT_EQ(line.difference, QStringLiteral("4.00"));
    EXPECT_EQ(line.percent, QStringLiteral("400.00%"));
    EXPECT_EQ(line.balance, report::Balance::MoreThanRda);

    // An intake nobody measured is compared with nothing.
    line = report::Present({QStringLiteral("VITAMIN B12"), 1, 0, {}, false}, 2);
    EXPECT_EQ((QStringList{line.rda, line.intake, line.difference, line.percent}),
              (QStringList{"2.00", "Not Available", "Not Available", "Not Available"}));
    EXPECT_EQ(line.balance, report::Balance::NotKnown);
}

TEST_F(RdaVsIntakeRun, SumsTheDaysOfTheRangeAsCalendarDaysWithTheGroupsRda) {
    eat(asha, QDate(2024, 1, 31), QStringLiteral("Test dal"), 150);
    eat(asha, QDate(2024, 2, 1), QStringLiteral("Test milk"), 200);
    eat(asha, QDate(2024, 2, 1), QStringLiteral("Test dal"), 50);
    // As text, 02-01-2024 lies between 01-02-2024 and 31-01-2024; as a day it does not.
    eat(asha, QDate(2024, 1, 2), QStringLiteral("Test dal"), 100);
    eat(asha, QDate(2024, 3, 1), QStringLiteral("Test milk"), 100);

    // Two days, 31 Jan and 1 Feb. The 2 Jan and 1 Mar entries fall outside them.
    const auto totals = run(QDate(2024, 1, 31), QDate(2024, 2, 1));
    QStringList names;
    for (const auto& total : totals) {
        names << total.nutrient;
    }
    // The group's 14 nutrients and FAT, which it has no RDA for, by name.
    EXPECT_EQ(names.size(), 15);
    // Lines are ordered by nutrient name.
    EXPECT_EQ(names.mid(0, 5),
              (QStringList{QStringLiteral("CALCIUM"), QStringLiteral("CAROTENE-B (VIT-A)"),
                           QStringLiteral("ENERGY"), QStringLiteral("FAT"),
                           QStringLiteral("FOLIC ACID")}));
    // Protein: dal 150 g + 50 g gives 40, plus 200 g of milk gives 6.4, for 46.4 in total.
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("PROTEIN"))->intake, 46.4);
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("PROTEIN"))->rda, 55);
    // Calcium: 18.5175 rounds to 18.52, plus 240, plus 6.1725 rounded to 6.17, for 264.69.
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("CALCIUM"))->intake, 264.69);
    // Energy: 499.9995 rounds to 500.00 and 166.6665 to 166.67, for 666.67.
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("ENERGY"))->intake, 666.67);
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("FAT"))->intake, 10);
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("FAT"))->rda, 0);
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("ZINC"))->intake, 0);
    EXPECT_DOUBLE_EQ(find(totals, QStringLiteral("ZINC"))->rda, 10);
    // The scratch table is emptied once the report is built.
    EXPECT_EQ(scratchRows(), 0);
}

// Whether the delivered foods hold a nutrient is read once for the file opened.
TEST_F(RdaVsIntakeRun, ANutrientNoDeliveredFoodHoldsIsNotKnownWhateverTheUsersFoodsHold) {
    eat(asha, QDate(2024, 5, 1), QStringLiteral("Test dal"), 100);
    // Runs a one-day report and returns whether the B12 intake counts as known.
    const auto known = [&] {
        return find(run(QDate(2024, 5, 1), QDate(2024, 5, 1)), QStringLiteral("VITAMIN B12"))
            ->known;
    };
    EXPECT_FALSE(known());
    // A food the user added with B12 does not make B12 known.
    addFood(9004, QStringLiteral("Test liver"), {{kB12, 50}});
    EXPECT_FALSE(known());
    // Even marked as delivered, the food is not seen until the file is read again on the next
    // start.
    core::cn.Execute(QStringLiteral("UPDATE food SET PrimeOrNot = 'P' WHERE foodid = 9004"));
    EXPECT_FALSE(known());
    restart();
    start();
    // After the program starts again, the marked food counts, and B12 is known.
    EXPECT_TRUE(known());
}

TEST_F(RdaVsIntakeRun, EveryAdditionIsRoundedToCents) {
    addFood(9003, QStringLiteral("Trace"), {{kIron, 0.004}});
    for (int d = 1; d <= 3; ++d) {
        // 100 g of Trace holds 0.004 iron per day.
        eat(asha, QDate(2024, 5, d), QStringLiteral("Trace"), 100);
    }
    // Three times 0.004: each addition rounds back to 0.00, where one sum would give 0.01.
    EXPECT_DOUBLE_EQ(
        find(run(QDate(2024, 5, 1), QDate(2024, 5, 3)), QStringLiteral("IRON"))->intake, 0);
}

TEST_F(RdaVsIntakeRun, NothingEatenInTheRangeGivesNoReport) {
    eat(asha, QDate(2024, 5, 1), QStringLiteral("Test dal"), 100);
    // No entry falls in the range, so Run gives no value.
    EXPECT_FALSE(report::Run(core::cn, asha, QDate(2024, 5, 2), QDate(2024, 5, 30)));
    // No member.
    EXPECT_FALSE(report::Run(core::cn, 0, QDate(2024, 5, 1), QDate(2024, 5, 1)));
    EXPECT_EQ(scratchRows(), 0);
}

TEST_F(RdaVsIntakeRun, RowsLeftInTheScratchTableDoNotCount) {
    // A stray protein row of 500 is left in the scratch table before the run.
    core::cn.Execute(
        QStringLiteral("INSERT INTO SYSTABLE (NUTRIENTS, RDA, INTAKE) VALUES ('PROTEIN', 1, 500)"));
    eat(asha, QDate(2024, 5, 1), QStringLiteral("Test milk"), 100);
    EXPECT_DOUBLE_EQ(
        find(run(QDate(2024, 5, 1), QDate(2024, 5, 1)), QStringLiteral("PROTEIN"))->intake, 3.2);
    EXPECT_EQ(scratchRows(), 0);
    // With nothing left behind, a report only reads.
    const qint64 changes = sqlite3_total_changes64(core::cn.handle());
    run(QDate(2024, 5, 1), QDate(2024, 5, 1));
    EXPECT_EQ(sqlite3_total_changes64(core::cn.handle()), changes);
}

TEST_F(RdaVsIntakeRun, AGroupWithoutRdaRowsListsWhatWasEaten) {
    core::cn.Execute(QStringLiteral("UPDATE usr SET gid = 33 WHERE userid = ?"), {asha});
    // The group has no RDA rows at all.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RDA WHERE gid = 33")), 0);
    eat(asha, QDate(2024, 5, 1), QStringLiteral("Test milk"), 100);
    const auto totals = run(QDate(2024, 5, 1), QDate(2024, 5, 1));
    // Only the nutrients of the eaten food are listed: calcium and protein, in name order, each
    // with an RDA of 0.
    ASSERT_EQ(totals.size(), 2U);
    EXPECT_EQ(totals[0].nutrient, QStringLiteral("CALCIUM"));
    EXPECT_DOUBLE_EQ(totals[0].rda, 0);
    EXPECT_DOUBLE_EQ(totals[1].intake, 3.2);
}

TEST_F(RdaVsIntakeRun, AFoodNameThatSeveralFoodsBearCountsTheLowestFoodid) {
    addFood(70102, QStringLiteral("Twin"), {{kProtein, 90}});
    addFood(70101, QStringLiteral("Twin"), {{kProtein, 10}});
    // Eaten under a lowercase name. It matches both foods, and only the lower id, 70101 with 10 of
    // protein, counts.
    eat(asha, QDate(2024, 5, 1), QStringLiteral("twin"), 100);
    EXPECT_DOUBLE_EQ(
        find(run(QDate(2024, 5, 1), QDate(2024, 5, 1)), QStringLiteral("PROTEIN"))->intake, 10);
}

// The report matches and orders the names of nutrients as the data file compares them.
TEST_F(RdaVsIntakeRun, NamesMatchAndSortWithoutRegardToLetterCase) {
    // A lowercase nutrient, and a second nutrient whose name differs from PROTEIN only in case.
    core::cn.Execute(QStringLiteral(
        "INSERT INTO nutri (nutri_cd, nname, file_nm) VALUES (41, 'alpha', 'mg'), (42, 'Protein', "
        "'g')"));
    // An RDA of 7 for that second nutrient in the member's group.
    core::cn.Execute(QStringLiteral("INSERT INTO RDA (gid, nutri_cd, nutri_val, Unit) "
                                    "VALUES (?, 42, 7, 'g')"),
                     {kWomanGroup});
    addFood(9003, QStringLiteral("Lettered"), {{41, 10}, {kProtein, 1}});
    eat(asha, QDate(2024, 5, 1), QStringLiteral("Lettered"), 100);
    const auto totals = run(QDate(2024, 5, 1), QDate(2024, 5, 1));
    // The group's 14 lines plus alpha. There is no FAT line, since this food holds none.
    ASSERT_EQ(totals.size(), 15U);
    // alpha sorts before CALCIUM, because case is ignored in the ordering.
    EXPECT_EQ(totals[0].nutrient, QStringLiteral("alpha"));
    EXPECT_EQ(totals[1].nutrient, QStringLiteral("CALCIUM"));
    // The group's later row, for "Protein", stands for PROTEIN.
    const auto* protein = find(totals, QStringLiteral("PROTEIN"));
    ASSERT_NE(protein, nullptr);
    // The RDA row for "Protein" is applied to the PROTEIN line, and both foods' protein falls
    // under that one name.
    EXPECT_DOUBLE_EQ(protein->rda, 7);
    EXPECT_DOUBLE_EQ(protein->intake, 1);
    EXPECT_EQ(find(totals, QStringLiteral("Protein")), nullptr);
}

}  // namespace
