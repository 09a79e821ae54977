/*
 * Tests of the member register window, driven through a shared member fixture. Each test opens the
 * register, fills the entry tab from an Entry, clicks its buttons, and checks both the controls
 * and the rows stored in usr. Message boxes and save dialogs are scripted on host before the click
 * that raises them, and answered there. Some tests change the data file under the window: a
 * trigger that aborts, a read-only file, a file held by another program, a file moved away. They
 * check the message shown and that the typed entries are kept.
 */
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QTreeWidget>

#include "MemberFixture.h"
#include "frame/DataFile.h"
#include "frame/frmMain.h"
#include "members/frmAdAct.h"
#include "runtime/App.h"
#include "support/DataFileTrouble.h"

namespace {

using members_test::Entry;
using members_test::MemberTest;

using members_test::kTitle;
using members_test::kWarning;

// Adds one helper to the shared member fixture: a check that Save is refused, usable many times in
// one test on the same open window.
class RegisterTest : public MemberTest {
  protected:
    // A refusal at Save: the message, nothing stored, the entries kept.
    void expectRefused(frmUsr& f, const Entry& e, const QString& message,
                       std::optional<int> buttons = std::nullopt, ui::Control* focus = nullptr) {
        // The stored count is taken first, so the check after the click still holds when earlier
        // saves in the same test left rows. For example, 2 before must stay 2.
        const qint64 before = value(QStringLiteral("SELECT count(*) FROM usr")).integerValue();
        enter(f, e);
        // The box is scripted before the click that raises it. The buttons are passed on as given
        // and are empty by default.
        host.expectMsgBox(message, buttons);
        f.cmdAdd.click();
        // Checks the scripted box here, before the stored count, the name and the focus are
        // compared.
        host.verify();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM usr")).integerValue(), before)
            << message.toStdString();
        // Compared trimmed because leaving the name field trims it, as LeavingFieldsTidiesThem
        // shows. A refusal must keep what was typed so it can be corrected.
        EXPECT_EQ(f.txtFirstN.Text(), e.name.trimmed());
        // Only refusals that point at one field pass a control. The pregnancy, category and
        // apostrophe rules pass none, so focus goes unchecked for them.
        if (focus != nullptr) {
            EXPECT_EQ(f.ActiveControl(), focus) << message.toStdString();
        }
    }
};

TEST_F(RegisterTest, OpensFromTheStartPageReadyForANewMember) {
    frmUsr& f = openRegister();
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.MDIChild());
    EXPECT_EQ(f.Caption(), QStringLiteral("Personal Information"));
    EXPECT_EQ(f.SSTab1.Tab(), 0);
    EXPECT_EQ(f.ActiveControl(), &f.cmbPrefix);  // past the tab strip, ready for typing
    EXPECT_EQ(entries(f.cmbPrefix), (QStringList{"Mr.", "Mrs.", "Miss", "Ms.", "Dr.", "Er."}));
    EXPECT_EQ(f.cmbSex.Text(), QStringLiteral("Male"));
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("Years"));
    EXPECT_EQ(f.txtCondition.Text(), QStringLiteral("--"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    // The activity list is filled from the usrcat rows; AnActivityWithoutItsRowIsRefused empties
    // that table and gets no entries.
    EXPECT_EQ(f.cmbActivity.ListCount(), 15);
    EXPECT_EQ(f.cmbActivity.Text(), QStringLiteral("Carpenter"));
    EXPECT_EQ(f.LViews.ColumnHeaders(1).shownIcon().isNull(), false);
    // The twelfth column has zero width and holds the stored userid, as
    // SaveStoresTheMemberWithBlanksAndGroupThenResets reads through SubItems(11).
    EXPECT_EQ(f.LViews.ColumnHeaders(12).Text(), QStringLiteral("System Tag "));
    EXPECT_EQ(f.LViews.ColumnHeaders(12).Width(), 0);
    EXPECT_FALSE(f.cmdEdit.Enabled());
    EXPECT_TRUE(f.cmdExport.Enabled());
    // A second click brings the same window to the front.
    frmStrt::instance().lblPersonal.click();
    EXPECT_EQ(&frmUsr::instance(), &f);
    // Two subwindows, the start page and this register: the second click opened no new one.
    EXPECT_EQ(frmMain::instance().mdiArea()->subWindowList().size(), 2);
}

TEST_F(RegisterTest, SaveStoresTheMemberWithBlanksAndGroupThenResets) {
    frmUsr& f = openRegister();
    Entry e;
    e.prefix = QStringLiteral("Mrs.");
    e.name = QStringLiteral("Asha Rao");
    e.sex = QStringLiteral("Female");
    e.age = QStringLiteral("29");
    e.condition = QStringLiteral("Pregnant");
    e.activity = QStringLiteral("Farm labourer");
    e.email = QStringLiteral("asha@example.in");
    save(f, e);

    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM usr"), core::cn);
    ASSERT_FALSE(rs.EOF());
    EXPECT_EQ(rs["Prefix"].text(), QStringLiteral("Mrs."));
    // An address and a phone left empty are stored as a single blank, and the list row shows the
    // same blank.
    EXPECT_EQ(rs["Address"].text(), QStringLiteral(" "));
    EXPECT_EQ(rs["Phone"].text(), QStringLiteral(" "));
    EXPECT_EQ(rs["EMail"].text(), QStringLiteral("asha@example.in"));
    EXPECT_EQ(rs["Age"], db::Variant(29));
    // The Years unit is stored as Y. AnAgeInMonthsFindsOnlyAGroupInMonths shows Months stored as
    // M.
    EXPECT_EQ(rs["period"].text(), QStringLiteral("Y"));
    EXPECT_EQ(rs["Cndition"].text(), QStringLiteral("Pregnant"));
    EXPECT_EQ(rs["gid"], db::Variant(30));
    const QString id = rs["userid"].text();

    // The list is refilled after the save and holds exactly the one new row.
    ASSERT_EQ(f.LViews.ListItems.Count(), 1);
    EXPECT_EQ(f.LViews.rowTexts(1),
              (QStringList{"Mrs.", "Asha Rao", " ", "Female", "29", " ", "asha@example.in", "68",
                           "172", "Pregnant", "Farm labourer"}));
    EXPECT_EQ(f.LViews.ListItems(1).SubItems(11), id);
    // The entry tab is ready for the next member; the age unit stays.
    EXPECT_EQ(f.txtFirstN.Text(), QString());
    EXPECT_EQ(f.txtAge.Text(), QString());
    EXPECT_EQ(f.cmbSex.Text(), QStringLiteral("Male"));
    EXPECT_EQ(f.txtCondition.Text(), QStringLiteral("--"));
    EXPECT_EQ(f.cmbActivity.Text(), QStringLiteral("Carpenter"));
    // busy is false again after the save, while busyCount above zero shows the save did set it at
    // least once.
    EXPECT_FALSE(host.busy());
    EXPECT_GT(host.busyCount(), 0);
}

TEST_F(RegisterTest, AnAgeInMonthsFindsOnlyAGroupInMonths) {
    frmUsr& f = openRegister();
    Entry e;
    e.name = QStringLiteral("Baby Arjun");
    e.age = QStringLiteral("8");
    e.unit = QStringLiteral("Months");
    e.height = QStringLiteral("70");
    e.weight = QStringLiteral("8");
    e.activity = QStringLiteral("Child");
    save(f, e);
    // With the unit Months the period is stored as M, and the unit combo keeps Months for the next
    // entry.
    EXPECT_EQ(value(QStringLiteral("SELECT period FROM usr")).text(), QStringLiteral("M"));
    EXPECT_EQ(value(QStringLiteral("SELECT gid FROM usr")), db::Variant(54));
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("Months"));
}

TEST_F(RegisterTest, TheSameNameNeedsAnotherPrefix) {
    frmUsr& f = openRegister();
    Entry e;
    // The default Entry is saved once, then again under Dr. The same name with another prefix is
    // allowed, giving two rows.
    save(f, e);
    e.prefix = QStringLiteral("Dr.");
    save(f, e);
    EXPECT_EQ(f.LViews.ListItems.Count(), 2);

    // A third save of the same prefix and name is refused. e still holds Dr. and the default name.
    expectRefused(f, e, QStringLiteral("This name is already exist."),
                  ui::vbOKOnly | ui::vbInformation);
    EXPECT_EQ(f.LViews.ListItems.Count(), 2);
    // Corrected, the entry goes through and the tab is reset.
    f.txtFirstN.type(QStringLiteral("Ravi Shankar"));
    f.cmdAdd.click();
    EXPECT_EQ(f.LViews.ListItems.Count(), 3);
    EXPECT_EQ(f.txtFirstN.Text(), QString());
}

TEST_F(RegisterTest, SaveChecksTheFieldsInOrder) {
    frmUsr& f = openRegister();
    // Builds a default Entry and applies one change, so each case differs from an accepted entry
    // in one field only.
    auto with = [](auto change) {
        Entry e;
        change(e);
        return e;
    };
    // The cases run one after another on the same window. Each relies on the previous refusal
    // leaving the window ready for the next entry.
    expectRefused(f, with([](Entry& e) { e.name = QStringLiteral("   "); }),
                  QStringLiteral("Please enter a Name"), kWarning, &f.txtFirstN);
    expectRefused(f, with([](Entry& e) { e.age.clear(); }), QStringLiteral("Enter age"),
                  ui::vbOKOnly, &f.txtAge);
    expectRefused(f, with([](Entry& e) { e.age = QStringLiteral("ten"); }),
                  QStringLiteral("Enter numbers only"), ui::vbOKOnly, &f.txtAge);
    // Both values just outside 1 to 100 give the same range message and put focus on the age
    // field.
    for (const char* age : {"0", "101"}) {
        expectRefused(f, with([age](Entry& e) { e.age = QString::fromLatin1(age); }),
                      QStringLiteral("Please enter Age between 1 and 100"), kWarning, &f.txtAge);
    }
    expectRefused(f, with([](Entry& e) { e.weight.clear(); }),
                  QStringLiteral("Please enter weight"), kWarning, &f.txtWeight);
    // 0,125 with a comma is no number here, so it fails the digits check before any range check.
    for (const char* weight : {"heavy", "0,125"}) {
        expectRefused(f, with([weight](Entry& e) { e.weight = QString::fromLatin1(weight); }),
                      QStringLiteral("Please numbers only."), kWarning, &f.txtWeight);
    }
    expectRefused(f, with([](Entry& e) { e.height = QStringLiteral("1,72"); }),
                  QStringLiteral("Please numbers only."), kWarning, &f.txtHeight);
    // 0 and 131 are numbers, so they pass the digits check and meet the 1 to 130 range.
    for (const char* weight : {"0", "131"}) {
        expectRefused(f, with([weight](Entry& e) { e.weight = QString::fromLatin1(weight); }),
                      QStringLiteral("Please enter numbers between 1 and 130 only."), kWarning,
                      &f.txtWeight);
    }
    expectRefused(f, with([](Entry& e) { e.height.clear(); }),
                  QStringLiteral("Please enter height"), kWarning, &f.txtHeight);
    // 0.4 is rounded to 0 when the field is left.
    for (const char* height : {"0.4", "201"}) {
        expectRefused(f, with([height](Entry& e) { e.height = QString::fromLatin1(height); }),
                      QStringLiteral("Please enter numbers between 1 and 200 only."), kWarning,
                      &f.txtHeight);
    }
    // A female of 10 marked Pregnant fails the 15 to 45 rule. No control is passed, so focus is
    // not checked.
    expectRefused(f, with([](Entry& e) {
                      e.sex = QStringLiteral("Female");
                      e.age = QStringLiteral("10");
                      e.condition = QStringLiteral("Pregnant");
                      e.activity = QStringLiteral("Teenager");
                  }),
                  QStringLiteral("Please enter age between 15 and 45 for Preganent lady."),
                  kWarning);
    // An age of 5 with the Teenager activity is refused: a child needs a child category.
    expectRefused(f, with([](Entry& e) {
                      e.age = QStringLiteral("5");
                      e.activity = QStringLiteral("Teenager");
                  }),
                  QStringLiteral("Please select a category for a child."), ui::vbOKOnly);
    // An age of 12 with the Entry's default activity is refused for lacking the teenager category.
    expectRefused(f, with([](Entry& e) { e.age = QStringLiteral("12"); }),
                  QStringLiteral("Please select a category for teenager"), ui::vbOKOnly);
    // An apostrophe in the name or in the email refuses the save, with the same message for both.
    expectRefused(f, with([](Entry& e) { e.name = QStringLiteral("D'Souza"); }),
                  QStringLiteral("Do not enter '"), ui::vbOKOnly);
    expectRefused(f, with([](Entry& e) { e.email = QStringLiteral("o'neil@example.in"); }),
                  QStringLiteral("Do not enter '"), ui::vbOKOnly);
    // No refusal leaves the window marked busy.
    EXPECT_FALSE(host.busy());

    // What passes: 100 and 1, an empty telephone, a teenager of 17 at work, a girl of 10 with
    // a lactation condition (the condition rules ask nothing more of her).
    save(f, with([](Entry& e) { e.age = QStringLiteral("100"); }));
    save(f, with([](Entry& e) {
             e.prefix = QStringLiteral("Miss");
             e.age = QStringLiteral("1");
             e.activity = QStringLiteral("Child");
         }));
    save(f, with([](Entry& e) {
             e.prefix = QStringLiteral("Er.");
             e.age = QStringLiteral("17");
         }));
    save(f, with([](Entry& e) {
             e.prefix = QStringLiteral("Ms.");
             e.sex = QStringLiteral("Female");
             e.age = QStringLiteral("10");
             e.condition = QStringLiteral("Lactation (0-6 Months)");
             e.activity = QStringLiteral("Teenager");
         }));
    // Column 4 holds the ages, in the order the four members were saved.
    EXPECT_EQ(listColumn(f, 4), (QStringList{"100", "1", "17", "10"}));
}

TEST_F(RegisterTest, AnActivityWithoutItsRowIsRefused) {
    // Emptying usrcat before the register opens leaves the activity combo empty, so Save has no
    // activity to store.
    core::cn.Execute(QStringLiteral("DELETE FROM usrcat"));
    frmUsr& f = openRegister();
    EXPECT_EQ(f.cmbActivity.ListCount(), 0);
    enter(f, Entry());
    host.expectMsgBox(QStringLiteral("Please select an activity."));
    f.cmdAdd.click();
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM usr")), db::Variant(0));
}

TEST_F(RegisterTest, LeavingFieldsTidiesThem) {
    frmUsr& f = openRegister();
    f.txtFirstN.type(QStringLiteral("  Meena  "));
    f.txtAge.type(QStringLiteral("25.5"));
    f.txtWeight.type(QStringLiteral(" 007 "));
    f.txtHeight.type(QStringLiteral("24.5"));
    f.txtAddress.focus();
    EXPECT_EQ(f.txtFirstN.Text(), QStringLiteral("Meena"));
    // 25.5 becomes 26 while 24.5 becomes 24. A value ending in .5 goes to the even neighbour.
    EXPECT_EQ(f.txtAge.Text(), QStringLiteral("26"));
    // Spaces are trimmed and leading zeros dropped: " 007 " becomes 7.
    EXPECT_EQ(f.txtWeight.Text(), QStringLiteral("7"));
    EXPECT_EQ(f.txtHeight.Text(), QStringLiteral("24"));

    // A number too big for the field: the warning, and the person stays in the field. Left for
    // Save, Save's own check follows and says why nothing is stored.
    const QList<std::pair<ui::TextBox*, QString>> overflows = {
        {&f.txtAge, QStringLiteral("Too big number, enter between 1 and 100")},
        {&f.txtWeight, QStringLiteral("Too big number, enter between 0 and 130")},
        {&f.txtHeight, QStringLiteral("Too big number, enter between 0 and 200")}};
    // For each field, 99999 shows the field's warning on leaving and keeps focus there. Save then
    // shows that warning a second time, followed by its own message, and stores nothing.
    for (const auto& [box, warning] : overflows) {
        box->type(QStringLiteral("99999"));
        host.expectMsgBox(warning, ui::vbOKOnly, kTitle);
        f.txtAddress.focus();
        EXPECT_EQ(f.ActiveControl(), box);
        host.expectMsgBox(warning, ui::vbOKOnly, kTitle);
        host.expectMsgBox(QStringLiteral("Some field contain too big number, enter it again."),
                          ui::vbOKOnly, kTitle);
        // click() returns false here, and focus is still on the overflowing field.
        EXPECT_FALSE(f.cmdAdd.click());
        EXPECT_EQ(f.ActiveControl(), box);
        // 50 lies inside every field's range, so the next field's case starts from accepted
        // values.
        box->type(QStringLiteral("50"));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM usr")), db::Variant(0));

    // A telephone that is not digits alone keeps the person in the field.
    f.txtPhone.type(QStringLiteral("12-34"));
    host.expectMsgBox(QStringLiteral("Please enter numbers only."),
                      ui::vbOKOnly | ui::vbInformation, kTitle);
    f.txtEMail.focus();
    EXPECT_EQ(f.ActiveControl(), &f.txtPhone);
    f.txtPhone.type(QStringLiteral("9845012345"));
    f.txtEMail.focus();
    EXPECT_EQ(f.ActiveControl(), &f.txtEMail);
    // Blanks alone count as an empty phone: the field is cleared and the person may leave it.
    f.txtPhone.type(QStringLiteral("  "));
    f.txtEMail.focus();
    EXPECT_EQ(f.txtPhone.Text(), QString());
    EXPECT_EQ(f.ActiveControl(), &f.txtEMail);
}

TEST_F(RegisterTest, TheConditionListFollowsSexAndAge) {
    frmUsr& f = openRegister();
    f.cmbSex.choose(QStringLiteral("Female"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    // Typed digit by digit: "2" is below 8 and closes the list, "25" opens it.
    f.txtAge.focus();
    f.txtAge.typeKeys(QStringLiteral("2"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    f.txtAge.typeKeys(QStringLiteral("5"));
    EXPECT_TRUE(f.txtCondition.Enabled());
    f.txtCondition.choose(QStringLiteral("Lactation (6-12 Months)"));
    // By age the list opens from 8 to 50, by sex from 15 to 45; the last change decides.
    f.txtAge.type(QStringLiteral("48"));
    EXPECT_TRUE(f.txtCondition.Enabled());
    // Choosing Female again applies the sex rule at age 48, outside 15 to 45. The list closes but
    // keeps the condition chosen before.
    f.cmbSex.choose(QStringLiteral("Female"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    EXPECT_EQ(f.txtCondition.Text(), QStringLiteral("Lactation (6-12 Months)"));
    // An age that is no number closes the list and resets the condition to --.
    f.txtAge.type(QStringLiteral("abc"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    EXPECT_EQ(f.txtCondition.Text(), QStringLiteral("--"));
    f.txtAge.type(QStringLiteral("30"));
    f.txtCondition.choose(QStringLiteral("Pregnant"));
    // Male closes the list and resets the condition, whatever the age.
    f.cmbSex.choose(QStringLiteral("Male"));
    EXPECT_FALSE(f.txtCondition.Enabled());
    EXPECT_EQ(f.txtCondition.Text(), QStringLiteral("--"));

    // Cancel puts sex, age and focus back as they are when the register opens.
    f.cmdCancel.click();
    EXPECT_EQ(f.cmbSex.Text(), QStringLiteral("Male"));
    EXPECT_EQ(f.txtAge.Text(), QString());
    EXPECT_EQ(f.ActiveControl(), &f.cmbPrefix);
}

TEST_F(RegisterTest, AFailedInsertSaysSoAndKeepsTheEntries) {
    // A member stored before the trigger lets the list be checked for being unchanged after the
    // failure.
    storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    // The trigger aborts every insert into usr with its own text. Save shows that text under its
    // first line.
    core::cn.Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON usr "
                       "BEGIN SELECT RAISE(ABORT, 'the data file is locked'); END"));
    frmUsr& f = openRegister();
    Entry e;
    enter(f, e);
    host.expectMsgBox(QStringLiteral("The member was not saved.\nthe data file is locked"),
                      kWarning, kTitle);
    f.cmdAdd.click();
    EXPECT_EQ(f.txtFirstN.Text(), e.name);
    EXPECT_EQ(f.txtAge.Text(), e.age);
    EXPECT_EQ(listColumn(f, 1), QStringList{"Vikram"});
    // The busy state is cleared on this failure too.
    EXPECT_FALSE(host.busy());
}

// A data file that cannot be written: the person reads why, and the log keeps the failure.
TEST_F(RegisterTest, ASaveOnAReadOnlyFileSaysWhyAndIsLogged) {
    // Makes the data file read-only, using the program's data file password.
    trouble::makeReadOnly(core::cn, dataFile(), QString::fromLatin1(frame::kDatabasePassword));
    frmUsr& f = openRegister();
    Entry e;
    enter(f, e);
    host.expectMsgBox(QStringLiteral("The member was not saved.\nThe data file %1 cannot be "
                                     "written (it or its folder is read-only).")
                          .arg(dataFile()),
                      kWarning, kTitle);
    f.cmdAdd.click();
    EXPECT_EQ(f.txtFirstN.Text(), e.name);
    // The failure is written to report.Log in the user's folder.
    QFile log(userDir() + QStringLiteral("/report.Log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Log records are split on CRLF. The second line carries the error number and the fourth the
    // source, naming the saving method.
    const QStringList record = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(record.value(1), QStringLiteral("=====Error Number = 3027"));
    EXPECT_EQ(record.value(3),
              QStringLiteral("=====Error Source = frmUsr::SaveUser (Kelvora data)"));
}

// Another program holding the file: the Save and the default member's removal say what was not
// done and why, as every failed write does, the register's checks and reads included.
TEST_F(RegisterTest, AFileHeldByAnotherProgramIsToldAsAWriteThatFailed) {
    storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    // Defter names Vikram, so the later delete is of the default member.
    setOption(QStringLiteral("Defter"), QStringLiteral("Vikram"));
    frmUsr& f = openRegister();
    enter(f, Entry{});
    trouble::ExclusiveHolder other(dataFile());
    // A busy timeout of zero makes SQLite return at once on the held lock instead of waiting.
    sqlite3_busy_timeout(core::cn.handle(), 0);
    const QString cause =
        QStringLiteral("Another program is using the data file %1.").arg(dataFile());
    host.expectMsgBox(QStringLiteral("The member was not saved.\n") + cause, kWarning, kTitle);
    f.cmdAdd.click();
    host.verify();
    f.SSTab1.chooseTab(1);
    // Selects Vikram, the only member, for the delete.
    f.LViews.clickItem(1);
    host.expectMsgBox(QStringLiteral("The member was not removed.\n") + cause, kWarning, kTitle);
    f.cmdDelete.click();
    host.verify();
    other.letGo();
    // After the other program lets go, Vikram is still stored and nothing was added: neither write
    // reached the file.
    EXPECT_EQ(column(QStringLiteral("SELECT FirstN FROM usr")), QStringList{"Vikram"});
}

// The data file moved away while the program runs: a Save says so, naming it.
TEST_F(RegisterTest, ASaveAfterTheFileWasMovedSaysSo) {
    frmUsr& f = openRegister();
    enter(f, Entry{});
    // The file is renamed while the register holds it open, so the next write finds it gone.
    ASSERT_TRUE(QFile::rename(dataFile(), dataFile() + QStringLiteral(".moved")));
    host.expectMsgBox(QStringLiteral("The member was not saved.\nThe data file %1 was removed or "
                                     "moved while Kelvora was using it.")
                          .arg(dataFile()),
                      kWarning, kTitle);
    f.cmdAdd.click();
}

TEST_F(RegisterTest, TheListShowsEveryMemberAlsoWithEmptyColumns) {
    storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    // A row with a NULL prefix and no other fields: the list shows empty text in each such column.
    core::cn.Execute(QStringLiteral("INSERT INTO usr (Prefix, FirstN) VALUES (NULL, 'Nobody')"));
    storeMember(QStringLiteral("Ms."), QStringLiteral("Meena"), 30, QStringLiteral("Female"));
    frmUsr& f = openRegister();
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Vikram", "Nobody", "Meena"}));
    EXPECT_EQ(f.LViews.rowTexts(2),
              (QStringList{"", "Nobody", "", "", "", "", "", "", "", "", ""}));
    // With rows in the list, Edit and Delete are enabled on the list tab.
    f.SSTab1.chooseTab(1);
    EXPECT_TRUE(f.cmdEdit.Enabled());
    EXPECT_TRUE(f.cmdDelete.Enabled());
}

TEST_F(RegisterTest, DeletingTheDefaultMemberTakesItsDiaryAndThePreference) {
    const qint64 asha =
        storeMember(QStringLiteral("Mrs."), QStringLiteral("Asha"), 30, QStringLiteral("Female"));
    const qint64 other =
        storeMember(QStringLiteral("Dr."), QStringLiteral("Asha"), 52, QStringLiteral("Female"));
    // A diary row for each Asha lets the delete be checked for removing only its own member's
    // rows.
    for (const qint64 id : {asha, other}) {
        eat(id, QDate(2024, 3, 1), QStringLiteral("Rice"), 100);
    }
    // Defter holds only the name, which both stored members share.
    setOption(QStringLiteral("Defter"), QStringLiteral("Asha"));
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    // The stored name stands for the lowest userid of that name, not for her namesake.
    f.LViews.clickItem(2);
    // A non-default member gets the plain question with prefix and name. No leaves both members.
    host.expectMsgBox(QStringLiteral("Do you want to remove user  'Dr. Asha' ?")).answer(ui::vbNo);
    f.cmdDelete.click();
    // The first row is Mrs. Asha, stored first, and she counts as the default.
    f.LViews.clickItem(1);

    host.expectMsgBox(QStringLiteral("Do you want to remove this user ? This is default user."),
                      ui::vbYesNo | ui::vbQuestion, kTitle)
        .answer(ui::vbNo);
    f.cmdDelete.click();
    // Answering No to the default warning removes nothing: both rows stay.
    EXPECT_EQ(f.LViews.ListItems.Count(), 2);

    host.expectMsgBox(QStringLiteral("Do you want to remove this user ? This is default user."))
        .answer(ui::vbYes);
    f.cmdDelete.click();
    // After Yes, only Dr. Asha and her diary row remain, Defter becomes -, and the list is
    // refilled.
    EXPECT_EQ(column(QStringLiteral("SELECT Prefix FROM usr")), QStringList{"Dr."});
    EXPECT_EQ(column(QStringLiteral("SELECT uid FROM dayin")), QStringList{QString::number(other)});
    EXPECT_EQ(option(QStringLiteral("Defter")), QStringLiteral("-"));
    EXPECT_EQ(listColumn(f, 0), QStringList{"Dr."});
    EXPECT_FALSE(host.busy());
}

TEST_F(RegisterTest, DeletingAnotherMemberLeavesThePreferenceAndTheLastOneTheButtons) {
    storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    // Defter differs from the stored name in case only. The plain question is asked and the option
    // is kept, so the name is matched with its case.
    setOption(QStringLiteral("Defter"), QStringLiteral("VIKRAM"));
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    host.expectMsgBox(QStringLiteral("Do you want to remove user  'Mr. Vikram' ?"))
        .answer(ui::vbYes);
    f.cmdDelete.click();
    // With the list empty, Edit and Delete are disabled while Export stays enabled.
    EXPECT_EQ(f.LViews.ListItems.Count(), 0);
    EXPECT_FALSE(f.cmdEdit.Enabled());
    EXPECT_FALSE(f.cmdDelete.Enabled());
    EXPECT_TRUE(f.cmdExport.Enabled());
    EXPECT_EQ(option(QStringLiteral("Defter")), QStringLiteral("VIKRAM"));
}

TEST_F(RegisterTest, AFailedDeleteKeepsTheMemberAndItsDiary) {
    const qint64 id = storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    eat(id, QDate(2024, 3, 1), QStringLiteral("Rice"), 100);
    core::cn.Execute(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON usr "
                       "BEGIN SELECT RAISE(ABORT, 'the data file is locked'); END"));
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    host.expectMsgBox(QStringLiteral("Do you want to remove user  'Mr. Vikram' ?"))
        .answer(ui::vbYes);
    host.expectMsgBox(QStringLiteral("The member was not removed.\nthe data file is locked"),
                      kWarning, kTitle);
    f.cmdDelete.click();
    // The diary row is still there: its removal is undone along with the member's.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM dayin")), db::Variant(1));
    EXPECT_EQ(f.LViews.ListItems.Count(), 1);
}

TEST_F(RegisterTest, HeaderClicksSortAsTextAndTheSortOutlivesRefills) {
    storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 25);
    storeMember(QStringLiteral("Dr."), QStringLiteral("Anil"), 100);
    storeMember(QStringLiteral("Ms."), QStringLiteral("Meena"), 9, QStringLiteral("Female"));
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    ui::ColumnHeaderCollection& headers = f.LViews.ColumnHeaders;
    // Icon() reads "0" for a header without an icon, mapped here to an empty text. The eleven
    // visible headers are joined by commas.
    auto icons = [&headers] {
        QStringList list;
        for (int i = 1; i <= 11; ++i) {
            const QString icon = headers(i).Icon().toString();
            list << (icon == QLatin1String("0") ? QString() : icon);
        }
        return list.join(QLatin1Char(','));
    };
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Vikram", "Anil", "Meena"}));

    f.LViews.clickHeader(QStringLiteral("e"));
    // The first click sorts the ages descending as text: 9, 25, 100, with the up icon. Ascending
    // text order would put 100 first.
    EXPECT_EQ(listColumn(f, 4), (QStringList{"9", "25", "100"}));
    EXPECT_EQ(icons(), QStringLiteral(",,,,up,,,,,,"));
    f.LViews.clickHeader(QStringLiteral("e"));
    // A second click on the same column reverses to ascending text order, 100, 25, 9, with the
    // down icon.
    EXPECT_EQ(listColumn(f, 4), (QStringList{"100", "25", "9"}));
    EXPECT_EQ(icons(), QStringLiteral(",,,,down,,,,,,"));
    f.LViews.clickHeader(QStringLiteral("b"));
    // A new column starts again descending, Vikram, Meena, Anil, and its icon replaces the age
    // column's.
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Vikram", "Meena", "Anil"}));
    EXPECT_EQ(icons(), QStringLiteral(",up,,,,,,,,,"));
    // The hidden header has no key: it reverses the direction of the column sorted so far.
    f.LViews.clickHeader(12);
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Anil", "Meena", "Vikram"}));
    f.LViews.clickHeader(12);
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Vikram", "Meena", "Anil"}));
    EXPECT_EQ(icons(), QStringLiteral(",up,,,,,,,,,"));

    // A new member takes its place in the sorted list; the headers stay as they are.
    f.SSTab1.chooseTab(0);
    Entry e;
    e.name = QStringLiteral("Kiran");
    save(f, e);
    // Kiran takes her place in descending name order, between Meena and Anil.
    EXPECT_EQ(listColumn(f, 1), (QStringList{"Vikram", "Meena", "Kiran", "Anil"}));
    EXPECT_EQ(icons(), QStringLiteral(",up,,,,,,,,,"));
}

TEST_F(RegisterTest, ExportWritesEveryColumnUnderTheTitleMembers) {
    const qint64 id = storeMember(QStringLiteral("Mr."), QStringLiteral("Vikram"), 40);
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    const QString file = programDir() + QStringLiteral("/members.html");
    // The save dialog is answered with a file in the program folder, and the offer to open it is
    // declined.
    host.expectSaveDialog().answer(file);
    host.expectMsgBox(
            QStringLiteral("Do you want to open the file '") + file + QStringLiteral("' ?"),
            ui::vbYesNo | ui::vbQuestion, kTitle)
        .answer(ui::vbNo);
    f.cmdExport.click();
    QFile page(file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page holds the title, the hidden column's header and the member's userid cell, so the
    // hidden column is exported too.
    const QString html = QString::fromLatin1(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Members")));
    EXPECT_TRUE(html.contains(QStringLiteral("System Tag ")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<td>") + QString::number(id) + QStringLiteral("</td>")));

    // Cancelled, nothing is asked; the next export still proposes the last file.
    host.expectSaveDialog().cancel();
    f.cmdExport.click();
    auto again = host.expectSaveDialog();
    f.cmdExport.click();
    // The third dialog is only inspected: its proposed file name is the first export's file.
    EXPECT_EQ(again.request().FileName, file);
}

TEST_F(RegisterTest, EscapeAndCloseUnloadAndReopeningStartsAfresh) {
    frmUsr& f = openRegister();
    f.txtFirstN.type(QStringLiteral("Half typed"));
    // Escape unloads the register with text still typed. The reopened one starts with an empty
    // name.
    f.pressKey(ui::vbKeyEscape);
    EXPECT_FALSE(frmUsr::isLoaded());
    frmUsr& again = openRegister();
    EXPECT_EQ(again.txtFirstN.Text(), QString());
    again.cmdClose.click();
    EXPECT_FALSE(frmUsr::isLoaded());
}

TEST_F(RegisterTest, ScreenshotOfTheMemberList) {
    // One member's stored values, passed to storeMember in the order of its parameters.
    struct Row {
        const char* prefix;
        const char* name;
        int age;
        const char* sex;
        const char* period;
        const char* condition;
        const char* activity;
    };
    const Row members[] = {
        {"Mr.", "Ravi Kumar", 34, "Male", "Y", "--", "Office worker"},
        {"Mrs.", "Asha Rao", 29, "Female", "Y", "Pregnant", "Farm labourer"},
        {"Miss", "Priya Nair", 12, "Female", "Y", "--", "Teenager"},
        {"Mr.", "Arjun Singh", 8, "Male", "M", "--", "Child"},
        {"Ms.", "Lakshmi Iyer", 31, "Female", "Y", "Lactation (0-6 Months)", "Teacher"},
        {"Dr.", "Mohan Das", 67, "Male", "Y", "--", "Retired"},
        {"Er.", "Farhan Ali", 41, "Male", "Y", "--", "Construction labourer"},
    };
    for (const Row& m : members) {
        storeMember(QString::fromLatin1(m.prefix), QString::fromLatin1(m.name), m.age,
                    QString::fromLatin1(m.sex), QString::fromLatin1(m.period),
                    QString::fromLatin1(m.condition), QString::fromLatin1(m.activity));
    }
    frmMain& main = frmMain::instance();
    // The main window is sized before the register is opened and moved, so the grab shows the list
    // at a fixed size.
    main.resize(1700, 620);
    frmUsr& f = openRegister();
    f.SSTab1.chooseTab(1);
    f.Move(0, 0, 25200, 8100);
    // Lets the resize and move be laid out before the main window is grabbed.
    QCoreApplication::processEvents();
    const QImage shot = main.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The picture is saved beside the program folder, and the folder is made first if it is
    // missing.
    const QString folder = QStringLiteral(KELVORA_PROGRAM_DIR "/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/members.png")));
    EXPECT_EQ(f.LViews.ListItems.Count(), 7);
}

}  // namespace
