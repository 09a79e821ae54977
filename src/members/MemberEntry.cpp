/*
 * Shared logic behind the member entry fields. The condition list is opened or closed from the
 * chosen sex and the typed age, and leave handlers trim texts and turn numbers into whole ones.
 * RefuseEntry runs CheckEntry on a snapshot of the fields and shows any refusal at the field to
 * correct. The activity list is filled from usrcat, and a prefix with a name is checked against
 * usr, both through the shared connection core::cn. Both condition helpers close the list through
 * noCondition, which picks the `none` entry only when it is a valid index and then disables the
 * list.
 */
#include "members/MemberEntry.h"

#include "db/Recordset.h"
#include "frame/ErrorHandler.h"
#include "frame/core.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "ui/Constants.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Host.h"

namespace members {
namespace {

const QString kTitle = QStringLiteral("Kelvora");

void focusOn(ui::Control& field) {
    // A field the person cannot reach now leaves the focus where it is.
    frame::passOver(QStringLiteral("members::focusOn"), [&field] { field.SetFocus(); });
}

// Maps a refusal's field to the control that takes the focus; None gives nullptr, and RefuseEntry
// then moves no focus.
ui::Control* control(const EntryFields& f, EntryField field) {
    switch (field) {
        case EntryField::Name:
            return &f.txtFirstN;
        case EntryField::Age:
            return &f.txtAge;
        case EntryField::Phone:
            return &f.txtPhone;
        case EntryField::Weight:
            return &f.txtWeight;
        case EntryField::Height:
            return &f.txtHeight;
        case EntryField::None:
            break;
    }
    return nullptr;
}

// The index is used only when it lies within the list, e.g. 0 with the four conditions selects
// "--"; when it is absent or out of range, the selection stays as it is, yet the list is disabled
// in every case.
void noCondition(ui::ComboBox& condition, std::optional<int> none) {
    if (none && *none >= 0 && *none < condition.ListCount()) {
        condition.setListIndex(*none);
    }
    condition.setEnabled(false);
}

}  // namespace

void ConditionOnAge(const EntryFields& f, int lowest, int highest, std::optional<int> none) {
    // An empty age or any sex but Female leaves the condition list exactly as it is.
    if (rt::Trim(f.txtAge.Text()).isEmpty() || f.cmbSex.Text() != QLatin1String("Female")) {
        return;
    }
    bool offered = false;
    try {
        const qint16 age = rt::CInt(f.txtAge.Text());
        offered = age >= lowest && age <= highest;
    } catch (const rt::Error& error) {
        if (!frame::isConversionError(error)) {
            throw;
        }
    }
    if (offered) {
        f.txtCondition.setEnabled(true);
    } else {
        noCondition(f.txtCondition, none);
    }
}

void ConditionOnSex(const EntryFields& f, std::optional<int> none) {
    const QString sex = f.cmbSex.Text();
    if (sex == QLatin1String("Male")) {
        noCondition(f.txtCondition, none);
    } else if (sex == QLatin1String("Female")) {
        const double age = rt::Val(f.txtAge.Text());
        f.txtCondition.setEnabled(age >= 15 && age <= 45);
    }
}

void TidyOnLeave(const EntryFields& f, ui::CommandButton* save,
                 const std::function<void()>& saveCheck) {
    for (ui::TextBox* box : {&f.txtFirstN, &f.txtAddress, &f.txtEMail, &f.txtPhone}) {
        // Assigning the handler replaces any earlier one, so connecting twice does not stack
        // handlers.
        box->LostFocus = [box] { TrimOnLeave(*box); };
    }
    const QList<std::pair<ui::TextBox*, QString>> numbers = {{&f.txtAge, kAgeOverflow},
                                                             {&f.txtWeight, kWeightOverflow},
                                                             {&f.txtHeight, kHeightOverflow}};
    for (const auto& number : numbers) {
        ui::TextBox* box = number.first;
        // The captures are copies, since the handler runs long after this call returns and
        // saveCheck is only a reference here.
        box->LostFocus = [box, warning = number.second, save, saveCheck] {
            // While a field loses the focus, the control taking it is already the active one.
            const bool leftForSave = save != nullptr && box->Parent().ActiveControl() == save;
            // saveCheck runs only after an overflow, and only when the focus went to the save
            // button.
            if (!WholeNumberOnLeave(*box, warning) && leftForSave && saveCheck) {
                saveCheck();
            }
        };
    }
}

void ListActivities(ui::ComboBox& list, const std::optional<QString>& first) {
    list.Clear();
    // A failed read leaves the activities read so far.
    const auto read = [&] {
        db::Params params;
        QString sql = QStringLiteral("Select activityname from usrcat order by activityname ASC");
        // The given activity is added before the query, and the query leaves it out by parameter,
        // so it appears once and on top.
        if (first) {
            list.AddItem(*first);
            sql = QStringLiteral(
                "Select activityname from usrcat where activityname <> ? order by "
                "activityname ASC");
            params.push_back(*first);
        }
        db::Recordset rs;
        rs.Open(sql, core::cn, params);
        while (!rs.EOF()) {
            const db::Variant name = rs[QStringLiteral("activityname")];
            // Null names are skipped rather than listed as empty entries.
            if (!name.IsNull()) {
                list.AddItem(name.toString());
            }
            rs.MoveNext();
        }
    };
    frame::readOrTell(list.Parent(), QStringLiteral("The list of activities"),
                      QStringLiteral("members::ListActivities"), read);
    // An empty list, after a failed read or from an empty table, is left with no selection.
    if (list.ListCount() > 0) {
        list.setListIndex(0);
    }
}

void TrimOnLeave(ui::TextBox& box) {
    box.setText(rt::Trim(box.Text()));
}

bool WholeNumberOnLeave(ui::TextBox& box, const QString& overflowWarning) {
    try {
        TrimOnLeave(box);
        const QString text = box.Text();
        // Empty or non-numeric text stays as typed and counts as accepted; only numbers are
        // rewritten, as "007" becomes "7".
        if (!text.isEmpty() && rt::IsNumeric(text)) {
            box.setText(QString::number(rt::CInt(text)));
        }
    } catch (const rt::Error& error) {
        // Errors other than overflow are dropped, and the field counts as accepted.
        if (error.Number() == rt::err::Overflow) {
            ui::MsgBox(overflowWarning);
            focusOn(box);
            return false;
        }
    }
    return true;
}

bool RefuseEntry(const EntryFields& f, EntryWindow window,
                 const std::function<QString()>& activityRefusal) {
    // The name and age are not trimmed here; their own leave handlers do that.
    for (ui::TextBox* box : {&f.txtAddress, &f.txtPhone, &f.txtEMail, &f.txtWeight, &f.txtHeight}) {
        TrimOnLeave(*box);
    }
    const EntryValues values = {.name = f.txtFirstN.Text(),
                                .address = f.txtAddress.Text(),
                                .phone = f.txtPhone.Text(),
                                .email = f.txtEMail.Text(),
                                .sex = f.cmbSex.Text(),
                                .age = f.txtAge.Text(),
                                .height = f.txtHeight.Text(),
                                .weight = f.txtWeight.Text(),
                                .condition = f.txtCondition.Text()};
    std::optional<EntryRefusal> refusal;
    try {
        refusal = CheckEntry(values, window, activityRefusal);
    } catch (const rt::Error& error) {
        // What cannot be checked is not stored, and the person hears it as any failed save.
        frame::tellWriteFailure(QStringLiteral("The member was not saved."), error,
                                QStringLiteral("members::RefuseEntry"));
        return true;
    }
    if (!refusal) {
        return false;
    }
    // When the refusal asks for it, the pointer goes back to normal before the message, so a busy
    // pointer set by the caller does not stay over the message.
    if (refusal->normalPointer) {
        ui::Screen::setMousePointer(ui::vbDefault);
    }
    // A warning gets the exclamation icon and the program title; other refusals show a plain box
    // with an empty title.
    ui::MsgBox(refusal->message, refusal->warning ? ui::vbOKOnly | ui::vbExclamation : ui::vbOKOnly,
               refusal->warning ? kTitle : QString());
    if (ui::Control* field = control(f, refusal->field)) {
        focusOn(*field);
    }
    return true;
}

bool RefuseTakenName(const QString& prefix, const QString& name, qint64 self) {
    db::Recordset rs;
    // The arguments follow the placeholders: name for FirstN, prefix for Prefix, self for userid.
    // With the default self of 0, any member with that prefix and name whose userid is not 0
    // counts.
    rs.Open(
        QStringLiteral("SELECT userid FROM usr WHERE FirstN = ? AND Prefix = ? AND userid <> ?"),
        core::cn, {name, prefix, self});
    if (rs.EOF()) {
        return false;
    }
    ui::MsgBox(QStringLiteral("This name is already exist."), ui::vbInformation, kTitle);
    return true;
}

QString OrBlank(const QString& text) {
    // Only the empty text changes; a text that is already a blank, such as " ", is returned as it
    // is.
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

}  // namespace members
