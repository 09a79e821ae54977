// What a person does to a list view: clicks on rows, headers and the empty part (by the
// scripted host and by Qt's mouse), the keys that move the selection, and typing the start of
// an item's text.

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QtDebug>
#include <algorithm>

#include "ui/FormDetail.h"
#include "ui/ListViewRow.h"

namespace ui {

// Turns a person's actions on a list view into selection changes and events, whether the scripted
// host asks for them or Qt's mouse and keys cause them. Scripted item clicks go through personRow,
// which checks beginPerson and finds the row by one-based index or by text. personClick then
// selects the row, scrolls to it and fires ItemClick, then Click and, for a double click,
// DblClick. notePress and afterRelease bracket Qt clicks, using selectionChanges_ to tell whether
// anything else changed the selection in between. After each fired event, detail::isAlive is
// checked before the view is touched again.
ListViewRow* ListView::selectedRow() const {
    ListItem* item = SelectedItem();
    return item != nullptr ? item->row_ : nullptr;
}

// The row is selected before ItemClick fires, so the handler already finds it as the selected row.
void ListView::personSelect(ListViewRow* row) {
    selectQuietly(row);
    static_cast<ListViewTree*>(treeWidget())->bringIntoView(row);
    fire(ItemClick, row->item);
}

bool ListView::personClick(ListViewRow* row, bool doubleClick) {
    // Clearing the typed text makes the next typed key start a new search instead of extending an
    // older one.
    typed_.clear();
    personSelect(row);
    // The click still counts as done when the view no longer lives after ItemClick.
    if (!detail::isAlive(this)) {
        return true;
    }
    fireClickOnItem();
    if (doubleClick && detail::isAlive(this)) {
        fire(DblClick);
    }
    return true;
}

void ListView::fireClickOnItem() {
    clickOnItem_ = true;
    // clickOnItem_ is true only while Click runs, and is reset on a throw too, but only when the
    // view still lives.
    try {
        fire(Click);
    } catch (...) {
        if (detail::isAlive(this)) {
            clickOnItem_ = false;
        }
        throw;
    }
    if (detail::isAlive(this)) {
        clickOnItem_ = false;
    }
}

void ListView::onQtItemClicked(ListViewRow* row, bool doubleClick) {
    detail::dispatchFromQt([this, row, doubleClick] {
        // When the click cannot take the focus, the press has already moved Qt's selection; if
        // nothing else changed it since the press, the selection from the press comes back.
        if (!takeFocusForQtClick()) {
            // The press has selected the row already; the click did not happen.
            if (selectionChanges_ == changesAtPress_) {
                selectQuietly(selectedAtPress_);
            }
            return;
        }
        if (doubleClick) {
            fire(DblClick);
            return;
        }
        // Only the left button selects and fires Click, while a double click fires DblClick
        // whatever the button.
        if (lastQtButton_ != Qt::LeftButton) {
            return;
        }
        typed_.clear();
        personSelect(row);
        if (detail::isAlive(this)) {
            fireClickOnItem();
        }
    });
}

void ListView::notePress() {
    // This snapshot lets afterRelease tell a selection made by Qt's mouse from one made by code or
    // by a click's ItemClick.
    changesAtPress_ = selectionChanges_;
    selectedAtPress_ = selectedRow();
}

void ListView::afterRelease() {
    // Code, or a click's ItemClick, had the selection since the press.
    if (!detail::isAlive(this) || selectionChanges_ != changesAtPress_) {
        return;
    }
    // The mouse moved the selection without a click being reported, so the new row is passed on as
    // the person's choice; a release that left the row from the press selected changes nothing.
    ListViewRow* row = selectedRow();
    if (row == nullptr || row == selectedAtPress_) {
        return;
    }
    detail::dispatchFromQt([this, row] {
        if (!takeFocusForQtClick()) {
            selectQuietly(selectedAtPress_);
            return;
        }
        typed_.clear();
        personSelect(row);
    });
}

bool ListView::mouseFromQt(QWidget* widget, QMouseEvent* event, int type) {
    // Only the viewport's events count as clicks; returning false always lets Qt go on handling
    // the event.
    if (widget != treeWidget()->viewport()) {
        return false;
    }
    lastQtButton_ = event->button();
    Control::mouseFromQt(widget, event, type);
    // A left release over no row is a click on the empty part: it fires Click without ItemClick.
    if (detail::isAlive(this) && type == QEvent::MouseButtonRelease &&
        event->button() == Qt::LeftButton &&
        treeWidget()->itemAt(event->position().toPoint()) == nullptr) {
        if (takeFocusForQtClick()) {
            fire(Click);
        }
    }
    return false;
}

ListViewRow* ListView::personRow(int index) {
    if (!beginPerson()) {
        return nullptr;
    }
    // The index is one-based: index 1 is rowAt(0), and an index outside the list gives null and a
    // warning.
    ListViewRow* row = rowAt(index - 1);
    if (row == nullptr) {
        qWarning("ui: %s has no item %d", qUtf8Printable(Name()), index);
    }
    return row;
}

ListViewRow* ListView::personRow(const QString& text) {
    if (!beginPerson()) {
        return nullptr;
    }
    ListViewRow* row = rowWithText(text);
    if (row == nullptr) {
        qWarning("ui: %s has no item '%s'", qUtf8Printable(Name()), qUtf8Printable(text));
    }
    return row;
}

bool ListView::clickItem(int index) {
    ListViewRow* row = personRow(index);
    return row != nullptr && personClick(row, false);
}

bool ListView::clickItem(const QString& text) {
    ListViewRow* row = personRow(text);
    return row != nullptr && personClick(row, false);
}

bool ListView::dblClickItem(int index) {
    ListViewRow* row = personRow(index);
    return row != nullptr && personClick(row, true);
}

bool ListView::dblClickItem(const QString& text) {
    ListViewRow* row = personRow(text);
    return row != nullptr && personClick(row, true);
}

bool ListView::clickHeader(int index) {
    if (!canAct()) {
        return refusePerson("header click");
    }
    // With 3 headers, index 0 or 4 is refused, and so is every index while the header is hidden.
    if (index < 1 || index > ColumnHeaders.Count() || treeWidget()->isHeaderHidden()) {
        qWarning("ui: %s has no header %d to click", qUtf8Printable(Name()), index);
        return false;
    }
    fire(ColumnClick, ColumnHeaders(index));
    return true;
}

bool ListView::clickHeader(const QString& key) {
    ColumnHeader* header = ColumnHeaders.find(key);
    if (header == nullptr) {
        qWarning("ui: %s has no header '%s'", qUtf8Printable(Name()), qUtf8Printable(key));
        return false;
    }
    // Going through the index overload applies the same canAct and hidden-header checks.
    return clickHeader(header->Index());
}

bool ListView::clickEmpty() {
    if (!beginPerson()) {
        return false;
    }
    fire(Click);
    return true;
}

bool ListView::handlesQtKey(int keyCode, int keyAscii) const {
    // Any character from space up, except DEL, counts as typed text.
    if (keyAscii >= vbKeySpace && keyAscii != 0x7F) {
        return true;
    }
    switch (keyCode) {
        case vbKeyUp:
        case vbKeyDown:
        case vbKeyHome:
        case vbKeyEnd:
        case vbKeyPageUp:
        case vbKeyPageDown:
            return true;
        default:
            return false;
    }
}

bool ListView::keyAction(int keyCode, int, int keyAscii) {
    if (keyAscii >= vbKeySpace && keyAscii != 0x7F) {
        searchTyped(QChar(keyAscii));
        return true;
    }
    // Passing 0 as the character leaves only the navigation keys.
    if (!handlesQtKey(keyCode, 0)) {
        return false;
    }
    typed_.clear();
    // Positions are read after sorting, so the keys step through the rows in the order shown.
    ensureSorted();
    const int count = ListItems.Count();
    if (count == 0) {
        return true;
    }
    ListItem* selected = SelectedItem();
    const int current =
        selected != nullptr ? treeWidget()->indexOfTopLevelItem(selected->row_) : -1;
    // A page is the number of rows that fit, less one, and at least 1: a 200-pixel view with
    // 20-pixel rows gives 9.
    const int page = std::max(
        1, treeWidget()->viewport()->height() / std::max(1, treeWidget()->sizeHintForRow(0)) - 1);
    int target = current;
    switch (keyCode) {
        case vbKeyUp:
            // With no selection (current -1), Up, Down and Page Up go to row 0, while Page Down
            // goes to row page-1.
            target = current < 0 ? 0 : std::max(0, current - 1);
            break;
        case vbKeyDown:
            target = std::min(count - 1, current + 1);
            break;
        case vbKeyHome:
            target = 0;
            break;
        case vbKeyEnd:
            target = count - 1;
            break;
        case vbKeyPageUp:
            target = std::max(0, current - page);
            break;
        case vbKeyPageDown:
            target = std::min(count - 1, current + page);
            break;
        default:
            break;
    }
    // Home on the first row, say, selects nothing and fires no ItemClick.
    if (target != current) {
        personSelect(static_cast<ListViewRow*>(treeWidget()->topLevelItem(target)));
    }
    return true;
}

void ListView::searchTyped(QChar typed) {
    // Characters typed in quick succession make one text to look for; after a pause a new
    // search begins. A new search, and the same letter typed again, look from the item after
    // the selected one, so that repeating a letter steps through the items that begin with it.
    const bool goesOn = !typed_.isEmpty() && lastTyped_.isValid() &&
                        !lastTyped_.hasExpired(QApplication::keyboardInputInterval());
    lastTyped_.start();
    typed_ = goesOn ? typed_ + typed : QString(typed);
    // Typing "bb" searches for "b" from the row after the selection, stepping through the rows
    // that begin with b; "ba" searches from the selected row itself, so a row that still matches
    // stays selected.
    const bool oneLetter = typed_.count(typed, Qt::CaseInsensitive) == typed_.size();
    const QString wanted = oneLetter ? QString(typed) : typed_;
    ensureSorted();
    const int count = ListItems.Count();
    ListViewRow* selected = selectedRow();
    const int current = selected != nullptr ? treeWidget()->indexOfTopLevelItem(selected) : -1;
    const int start = current < 0 ? 0 : (oneLetter ? current + 1 : current);
    for (int i = 0; i < count; ++i) {
        // The modulo wraps the search past the last row back to the first; an empty list runs no
        // step.
        ListViewRow* row = rowAtPosition((start + i) % count);
        if (row->item.text_.startsWith(wanted, Qt::CaseInsensitive)) {
            if (row != selected) {
                personSelect(row);
            }
            return;
        }
    }
}

}  // namespace ui
