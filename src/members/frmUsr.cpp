/*
 * Runs the member register window: an entry tab where a new member is typed and saved, and a list
 * tab showing every member from usr with edit, delete and export. Loading picks Years as the age
 * unit, clears and refills the fields through Reset, fills the list with MLst and sets the list
 * buttons with ChkBtns. Saving goes through ValidateInput, which hands the fields to the shared
 * entry check with CheckActivity as the activity rule, and then through SaveUser's transaction;
 * after that the list is reread and the fields are reset. Each list row keeps the member's userid
 * in a hidden last column, which deletion reads back.
 */
#include "members/frmUsr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>

#include "db/Connection.h"
#include "db/Recordset.h"
#include "frame/ErrorHandler.h"
#include "frame/core.h"
#include "frame/frmMain.h"
#include "listoutput/ExportButton.h"
#include "members/RdaGroup.h"
#include "members/frmAdAct.h"
#include "members/frmUE.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "ui/ColumnSort.h"
#include "ui/Constants.h"
#include "ui/Host.h"

using namespace core;

namespace {

const QString kTitle = QStringLiteral("Kelvora");

// Runs one step of Reset, which goes on whatever an earlier step raised.
void step(const std::function<void()>& f) {
    // Every step reports under the name of Reset's click handler, since Reset is its only caller.
    frame::passOver(QStringLiteral("frmUsr::cmdCancel_Click"), f);
}

}  // namespace

frmUsr::frmUsr() {
    setMDIChild(true);
    setCaption(QStringLiteral("Personal Information"));
    setKeyPreview(true);

    SSTab1.setTabs(2);
    SSTab1.setTabCaption(0, QStringLiteral("PERS&ON"));
    SSTab1.setTabCaption(1, QStringLiteral("VIE&W"));
    // The order fixes the label indexes: lbl[0] to lbl[10] head the entry fields placed below, and
    // lbl[11] heads the list tab.
    const QStringList captions = {QStringLiteral("&Prefix"),      QStringLiteral("&Full Name"),
                                  QStringLiteral("Add&ress"),     QStringLiteral("Te&lephone"),
                                  QStringLiteral("E&Mail"),       QStringLiteral("S&ex"),
                                  QStringLiteral("&Age"),         QStringLiteral("&Height(Cms)"),
                                  QStringLiteral("Wei&ght(Kgs)"), QStringLiteral("C&ondition"),
                                  QStringLiteral("Acti&vity"),    QStringLiteral("List of &users")};
    for (int i = 0; i < captions.size(); ++i) {
        lbl[i].setCaption(captions[i]);
    }
    for (ui::ComboBox* combo : {&cmbPrefix, &cmbSex, &Combo1, &txtCondition, &cmbActivity}) {
        combo->setStyle(ui::vbComboDropdownList);
    }
    // Combo1 holds the unit of the age. SaveUser stores "Y" for Years and "M" for anything else,
    // and Reset never touches it, so the chosen unit stays for the next member.
    Combo1.AddItem(QStringLiteral("Years"));
    Combo1.AddItem(QStringLiteral("Months"));
    cmdAddAct.setCaption(QStringLiteral(". . ."));
    cmdAddAct.setToolTipText(QStringLiteral("New activity"));
    cmdAddAct.widget()->setMaximumWidth(40);
    cmdAdd.setCaption(QStringLiteral("&Save"));
    cmdCancel.setCaption(QStringLiteral("Rese&t"));
    cmdEdit.setCaption(QStringLiteral("Ed&it"));
    cmdDelete.setCaption(QStringLiteral("&Delete"));
    cmdExport.setCaption(QStringLiteral("E&xport"));
    cmdClose.setCaption(QStringLiteral("C&lose"));

    struct Column {
        const char* key;
        const char* header;
        int width;
    };
    // The first eleven columns follow the order of MLst's SELECT. The last one, of width 0, keeps
    // the userid out of sight, and cmdDelete_Click reads it back as subitem 11.
    const Column columns[] = {
        {"a", "PREFIX", 706},     {"b", "NAME", 5891},     {"c", "ADDRESS", 2540},
        {"d", "SEX", 1305},       {"e", "AGE", 1129},      {"f", "PHONE", 1834},
        {"g", "EMAIL", 2540},     {"h", "WEIGHT", 1305},   {"i", "HEIGHT", 1305},
        {"j", "CONDITION", 2540}, {"k", "ACTIVITY", 2540}, {"", "System Tag ", 0}};
    for (const Column& column : columns) {
        LViews.ColumnHeaders.Add(-1, QString::fromLatin1(column.key),
                                 QString::fromLatin1(column.header), column.width);
    }
    LViews.setColumnHeaderIcons(&ImgLst);
    LViews.ColumnHeaders(1).setIcon(2);
    LViews.setGridLines(true);
    LViews.setHideSelection(false);

    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdAddAct.Click = [this] { cmdAddAct_Click(); };
    SSTab1.Click = [this](int PreviousTab) { SSTab1_Click(PreviousTab); };
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    LViews.DblClick = [this] { LViews_DblClick(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdExport.Click = [this] { cmdExport_Click(); };
    LViews.ColumnClick = [this](ui::ColumnHeader& header) { LViews_ColumnClick(header); };
    // ValidateInput's result is dropped here; what counts is its message and focus once an
    // overflow warning has taken the click away from Save.
    members::TidyOnLeave(Fields(), &cmdAdd, [this] { ValidateInput(); });
    txtPhone.Validate = [this](bool& Cancel) { txtPhone_Validate(Cancel); };
    txtAge.Change = [this] { txtAge_Change(); };
    cmbSex.Click = [this] { cmbSex_Click(); };

    // The entry tab: the person in the left column, age, body and work in the right one.
    auto* entry = new QGridLayout(SSTab1.page(0));
    // Columns 0 and 1 hold the left labels and fields, and columns 2 and 3 the right ones; the
    // empty stretching row 6 pushes button row 7 to the bottom.
    entry->setHorizontalSpacing(12);
    auto place = [entry](ui::Label& label, QWidget* field, int row, int column) {
        entry->addWidget(label.widget(), row, column);
        entry->addWidget(field, row, column + 1);
    };
    place(lbl[0], cmbPrefix.widget(), 0, 0);
    place(lbl[1], txtFirstN.widget(), 1, 0);
    place(lbl[2], txtAddress.widget(), 2, 0);
    place(lbl[3], txtPhone.widget(), 3, 0);
    place(lbl[4], txtEMail.widget(), 4, 0);
    place(lbl[5], cmbSex.widget(), 5, 0);
    // The age and its unit share one cell at equal stretch.
    auto* age = new QHBoxLayout;
    age->addWidget(txtAge.widget(), 1);
    age->addWidget(Combo1.widget(), 1);
    entry->addWidget(lbl[6].widget(), 0, 2);
    entry->addLayout(age, 0, 3);
    place(lbl[7], txtHeight.widget(), 1, 2);
    place(lbl[8], txtWeight.widget(), 2, 2);
    place(lbl[9], txtCondition.widget(), 3, 2);
    auto* activity = new QHBoxLayout;
    activity->addWidget(cmbActivity.widget(), 1);
    activity->addWidget(cmdAddAct.widget());
    entry->addWidget(lbl[10].widget(), 4, 2);
    entry->addLayout(activity, 4, 3);
    // The left fields get three parts of the spare width to the right fields' two.
    entry->setColumnStretch(1, 3);
    entry->setColumnStretch(3, 2);
    entry->setRowStretch(6, 1);
    auto* entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(cmdAdd.widget());
    entryButtons->addWidget(cmdCancel.widget());
    entry->addLayout(entryButtons, 7, 0, 1, 4);

    auto* list = new QVBoxLayout(SSTab1.page(1));
    list->addWidget(lbl[11].widget());
    list->addWidget(LViews.widget(), 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(cmdEdit.widget());
    listButtons->addWidget(cmdDelete.widget());
    listButtons->addWidget(cmdExport.widget());
    list->addLayout(listButtons);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose.widget());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1.widget(), 1);
    layout->addLayout(closeRow);
    setWidth(11400);
    setHeight(6600);
}

// Braced initialization binds the references by position, so this order must follow the members of
// EntryFields; each call builds a fresh set from the same controls.
members::EntryFields frmUsr::Fields() {
    return {cmbPrefix, txtFirstN, txtAddress, txtPhone,     txtEMail,   cmbSex,
            txtAge,    txtHeight, txtWeight,  txtCondition, cmbActivity};
}

void frmUsr::Form_Load() {
    // Years is chosen before Reset, which leaves the unit list alone.
    Combo1.setListIndex(0);
    CenterForm(frmMain::instance(), *this);
    // Reset also lists the activities.
    cmdCancel_Click();
    // The list is filled before ChkBtns, which judges the buttons by the rows just read.
    MLst();
    ChkBtns();
    setMousePointer(ui::vbDefault);
}

void frmUsr::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Escape anywhere in the window closes it, just as Close does.
    if (KeyCode == ui::vbKeyEscape) {
        ui::Unload(*this);
    }
}

void frmUsr::cmdClose_Click() {
    ui::Unload(*this);
}

void frmUsr::cmdCancel_Click() {
    // Each refill runs as its own step so that one failure does not stop the others; the name and
    // address are cleared outside any step.
    step([this] {
        cmbPrefix.Clear();
        for (const QString& prefix : members::kPrefixes) {
            cmbPrefix.AddItem(prefix);
        }
        cmbPrefix.setListIndex(0);
    });
    // Not possible while the window is still loading.
    if (Visible()) {
        step([this] { cmbPrefix.SetFocus(); });
    }
    txtFirstN.setText(QString());
    txtAddress.setText(QString());
    step([this] {
        cmbSex.Clear();
        cmbSex.AddItem(QStringLiteral("Male"));
        cmbSex.AddItem(QStringLiteral("Female"));
        cmbSex.setListIndex(0);
    });
    for (ui::TextBox* box : {&txtAge, &txtPhone, &txtEMail, &txtWeight, &txtHeight}) {
        step([box] { box->setText(QString()); });
    }
    step([this] {
        txtCondition.Clear();
        for (const QString& condition : members::kConditions) {
            txtCondition.AddItem(condition);
        }
        txtCondition.setListIndex(0);
    });
    // Mode 1 lists every activity with none put first, and selects the first.
    DispCmbActivity(1);
}

void frmUsr::DispCmbActivity(int mode) {
    // Only mode 2 puts the window's Tag on top and leaves it out of the rest; any other mode lists
    // all activities in ascending order.
    members::ListActivities(cmbActivity, mode == 2 ? std::optional<QString>(Tag()) : std::nullopt);
}

void frmUsr::MLst() {
    ui::Hourglass wait;
    // The list is cleared before reading, so after a failed read only the rows added so far remain
    // and nothing of the earlier list.
    LViews.ListItems.Clear();
    const auto read = [this] {
        // The columns in the order of the list's columns.
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT Prefix, FirstN, Address, Sex, Age, Phone, EMail, Weigh, "
                               "Heigt, Cndition, Activity, userid FROM usr ORDER BY userid"),
                cn);
        while (!rs.EOF()) {
            // Field 0, the prefix, becomes the row's text and fields 1 to 11 its subitems, so the
            // userid lands in the hidden twelfth column.
            ui::ListItem& item = LViews.ListItems.Add(rs[0].text());
            for (int i = 1; i <= 11; ++i) {
                item.setSubItems(i, rs[i].text());
            }
            rs.MoveNext();
        }
    };
    frame::readOrTell(*this, QStringLiteral("The list of members"), QStringLiteral("frmUsr::MLst"),
                      read);
}

void frmUsr::ChkBtns() {
    // Edit and Delete need at least one row; Export is left enabled either way.
    const bool any = LViews.ListItems.Count() >= 1;
    cmdEdit.setEnabled(any);
    cmdDelete.setEnabled(any);
}

void frmUsr::SSTab1_Click(int PreviousTab) {
    // Leaving the entry tab means arriving at the list. A save there may have added the first row,
    // and cmdAdd_Click itself does not call ChkBtns.
    if (PreviousTab == 0) {
        ChkBtns();
    }
}

void frmUsr::cmdAdd_Click() {
    ui::Hourglass wait;
    // A true result means the entry was refused and its message was already shown.
    if (ValidateInput()) {
        return;
    }
    if (!SaveUser()) {
        return;
    }
    // The list is reread, and then the fields cleared for the next member, only after a member was
    // stored.
    MLst();
    cmdCancel_Click();
}

bool frmUsr::SaveUser() {
    const QString prefix = cmbPrefix.Text();
    const QString name = txtFirstN.Text();
    try {
        // The name check, the insert and the grouping all run in one transaction, and only Commit
        // at the end makes them stick; an error before it skips Commit and lands in the catch.
        db::Transaction transaction(cn);
        // self stays 0 here, as a new member has no userid yet.
        if (members::RefuseTakenName(prefix, name)) {
            return false;
        }
        const QString period =
            Combo1.Text() == QLatin1String("Years") ? QStringLiteral("Y") : QStringLiteral("M");
        using members::OrBlank;
        // Prefix, name and activity go in as chosen, and the optional texts become one blank when
        // empty. The age is the one value converted, so a text CInt cannot take ends in the catch
        // as a failed save.
        cn.Execute(
            QStringLiteral("INSERT INTO usr (Prefix, FirstN, Address, Phone, EMail, Sex, Age, "
                           "period, Heigt, Weigh, Cndition, Activity) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {prefix, name, OrBlank(txtAddress.Text()), OrBlank(txtPhone.Text()),
             OrBlank(txtEMail.Text()), OrBlank(cmbSex.Text()), rt::CInt(txtAge.Text()), period,
             OrBlank(txtHeight.Text()), OrBlank(txtWeight.Text()), OrBlank(txtCondition.Text()),
             cmbActivity.Text()});
        db::Recordset added;
        // SQLite's last_insert_rowid gives the rowid of the row this connection just inserted. It
        // is read before Commit, so RdaGroup::Assign works on the new member inside the same
        // transaction.
        added.Open(QStringLiteral("SELECT last_insert_rowid() AS userid"), cn);
        members::RdaGroup::Assign(cn, added[QStringLiteral("userid")].integerValue());
        transaction.Commit();
    } catch (const rt::Error& error) {
        frame::tellWriteFailure(QStringLiteral("The member was not saved."), error,
                                QStringLiteral("frmUsr::SaveUser"));
        return false;
    }
    return true;
}

bool frmUsr::ValidateInput() {
    // true means refused, the same sense as RefuseEntry's.
    return members::RefuseEntry(Fields(), members::EntryWindow::Register,
                                [this] { return CheckActivity(); });
}

QString frmUsr::CheckActivity() {
    db::Recordset rs;
    // When several activities share the name, the first by rowid decides.
    rs.Open(QStringLiteral("Select ActivityType from usrcat where activityname = ? order by rowid"),
            cn, {cmbActivity.Text()});
    // No row means the chosen text is no stored activity, as with an empty activity list.
    if (rs.EOF()) {
        return QStringLiteral("Please select an activity.");
    }
    // The stored activity type and the age decide through the shared ActivityRefusal, whose text
    // is the refusal.
    return members::ActivityRefusal(rt::Val(txtAge.Text()),
                                    rs[QStringLiteral("activitytype")].text());
}

void frmUsr::txtPhone_Validate(bool& Cancel) {
    const QString phone = rt::Trim(txtPhone.Text());
    // A phone of blanks only is emptied and accepted; anything else must pass IsTelephone, or the
    // message is shown and Cancel is set.
    if (phone.isEmpty()) {
        txtPhone.setText(QString());
    } else if (!members::IsTelephone(phone)) {
        ui::MsgBox(QStringLiteral("Please enter numbers only."), ui::vbInformation, kTitle);
        Cancel = true;
    }
}

// By age the conditions are for women of 8 to 50; "--" stands first.
void frmUsr::txtAge_Change() {
    members::ConditionOnAge(Fields(), 8, 50, 0);
}

void frmUsr::cmbSex_Click() {
    // 0 is the "--" entry that Reset puts first.
    members::ConditionOnSex(Fields(), 0);
}

void frmUsr::cmdEdit_Click() {
    // Nothing is passed to the editor; this method only refuses to open it without a selected row.
    if (LViews.SelectedItem() == nullptr) {
        return;
    }
    frmUE& editor = frmUE::instance();
    editor.Show(ui::vbModal);
}

void frmUsr::LViews_DblClick() {
    // Double-clicking an empty list opens nothing.
    if (LViews.ListItems.Count() >= 1) {
        cmdEdit_Click();
    }
}

void frmUsr::cmdDelete_Click() {
    if (ui::ListItem* row = LViews.SelectedItem()) {
        const QString prefix = row->Text();
        const QString name = row->SubItems(1);
        bool whole = false;
        // whole turns false when the hidden cell's text is not an integer, e.g. an empty cell;
        // such a row is then refused inside the removal's try.
        const qint64 userid = row->SubItems(11).toLongLong(&whole);
        const QString notRemoved = QStringLiteral("The member was not removed.");
        const QString source = QStringLiteral("frmUsr::cmdDelete_Click");
        bool isDefault = false;
        // The stored option is compared first, and DefaultMember is asked only when the name
        // matches and the userid is whole.
        try {
            // Of the members of one name, the stored name stands for the one with the lowest
            // userid.
            isDefault = GetOption(QStringLiteral("Defter"), QStringLiteral("-")) == name && whole &&
                        DefaultMember() == userid;
        } catch (const rt::Error& error) {
            // A file that cannot tell which member is the default one takes no removal either.
            frame::tellWriteFailure(notRemoved, error, source);
            // The buttons are rechecked on this early return as on the normal end.
            ChkBtns();
            return;
        }
        // The default member gets a stronger question; others are named by prefix and name.
        const QString question =
            isDefault ? QStringLiteral("Do you want to remove this user ? This is default user.")
                      : QStringLiteral("Do you want to remove user  '") + prefix +
                            QLatin1Char(' ') + name + QStringLiteral("' ?");
        if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, kTitle) == ui::vbYes) {
            ui::Hourglass wait;
            bool removed = false;
            try {
                // A userid that was not a whole number is refused here, inside the try, so it is
                // reported as a member that was not removed.
                if (!whole) {
                    rt::raise(rt::err::TypeMismatch);
                }
                db::Transaction transaction(cn);
                // The member's dayin rows go first, and both deletes share one transaction that is
                // committed only when both succeed.
                cn.Execute(QStringLiteral("DELETE FROM dayin WHERE uid = ?"), {userid});
                cn.Execute(QStringLiteral("DELETE FROM usr WHERE userid = ?"), {userid});
                transaction.Commit();
                removed = true;
            } catch (const rt::Error& error) {
                frame::tellWriteFailure(notRemoved, error, source);
            }
            if (removed) {
                MLst();
                if (isDefault) {
                    // Storing "-", the same fallback that GetOption reads above, leaves no name to
                    // match as default.
                    SaveOption(QStringLiteral("Defter"), QStringLiteral("-"));
                }
            }
        }
    }
    // Runs at the end of every path but the early return, which has its own call, so Edit and
    // Delete turn off once the last row is gone.
    ChkBtns();
}

void frmUsr::cmdExport_Click() {
    listoutput::ExportToHtml(cdlg, LViews, QStringLiteral("Members"));
}

void frmUsr::LViews_ColumnClick(ui::ColumnHeader& ColumnHeader) {
    ui::SortOnColumnClick(LViews, ColumnHeader);
}

void frmUsr::cmdAddAct_Click() {
    ActFromUsr = true;
    frmAdAct& activities = frmAdAct::instance();
    activities.Show(ui::vbModal);
}
