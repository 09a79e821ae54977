/*
 * Drives the nutrient index window: a list of nutrients on the left and two tabs holding the foods
 * that carry the selected nutrient and its note. A nutrient choice, a category or language change
 * and a click on the VALUE header all end in FillFoods. FillFoods reads the foods through
 * NutrientIndex, either by name or ranked by value, records in mListedFor what they were read for
 * and then shows the note. The VALUE header's sort image decides the ranking: image 1 reads
 * largest first, image 2 smallest first and no image reads by name. mSortIcon carries that image
 * between header clicks, and mLoading keeps the language list from listing foods while Form_Load
 * fills it.
 */
#include "foods/frmIdxN.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Recordset.h"
#include "foods/FoodList.h"
#include "foods/NutrientIndex.h"
#include "frame/ErrorHandler.h"
#include "frame/WindowOpeners.h"
#include "frame/core.h"
#include "frame/frmMain.h"
#include "listoutput/ExportButton.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "ui/ColumnSort.h"
#include "ui/Constants.h"
#include "ui/Host.h"

using namespace core;
namespace sources = foods::NutrientIndex;

namespace {

// This is the only row when no food carries the nutrient. mFoodsListed stays false, so a double
// click does not open it.
const QString kNoItems = QStringLiteral("No items are available.");
// The note box shows this when either the nutrient's code or its note is not found.
const QString kNoInformation = QStringLiteral("Information is not available.");

// The sort image a header shows: 1 ("up", descending), 2 ("down", ascending) or 0 for none.
quint8 HeaderImage(const ui::ColumnHeader& header) {
    const QVariant& icon = header.Icon();
    // The icon may hold an image key or an image index. Both forms map to the same numbers, and
    // anything else, such as an unset icon, gives 0.
    if (icon.typeId() == QMetaType::QString) {
        const QString key = icon.toString();
        return key == QLatin1String("up") ? 1 : key == QLatin1String("down") ? 2 : 0;
    }
    const int image = icon.isValid() ? icon.toInt() : 0;
    return image == 1 || image == 2 ? static_cast<quint8>(image) : 0;
}

// Only `shown` carries an image, `image`.
void ShowOnly(ui::ListView& lvw, ui::ColumnHeader& shown, quint8 image) {
    // Headers are numbered from 1. Clearing every one first leaves a single arrow on the list.
    for (int i = 1; i <= lvw.ColumnHeaders.Count(); ++i) {
        lvw.ColumnHeaders(i).setIcon(0);
    }
    shown.setIcon(static_cast<int>(image));
}

}  // namespace

frmIdxN::frmIdxN() {
    setMDIChild(true);
    setCaption(QStringLiteral("Source of nutrients"));
    setKeyPreview(true);

    LstView.setColumnHeaderIcons(&ImgLst);
    LstView.ColumnHeaders.Add(-1, QStringLiteral("a"), QStringLiteral("NUTRIENTS"), 4304, 0, 2);
    LView.setColumnHeaderIcons(&ImgLst);
    LView.ColumnHeaders.Add(-1, QStringLiteral("a"), QStringLiteral("FOODS"), 6174, 0, 2);
    // FillFoods fills subitems 1 to 4 as TRANSLATION, CATEGORY, VALUE and UNIT, in the order these
    // columns are added.
    LView.ColumnHeaders.Add(-1, QStringLiteral("b"), QStringLiteral("TRANSLATION"), 2540);
    LView.ColumnHeaders.Add(-1, QStringLiteral("c"), QStringLiteral("CATEGORY"), 2646);
    // The click handlers test the keys "a" to "e". Key "d", VALUE, carries the image that decides
    // the ranking.
    LView.ColumnHeaders.Add(-1, QStringLiteral("d"), QStringLiteral("VALUE"), 1482);
    LView.ColumnHeaders.Add(-1, QStringLiteral("e"), QStringLiteral("UNIT"), 1764);

    lbl[5].setCaption(QStringLiteral("&Category"));
    lbl[0].setCaption(QStringLiteral("&Food Category"));
    lbl[4].setCaption(QStringLiteral("&Language"));
    lbl[1].setCaption(QStringLiteral("You can find an information on the selected food."));
    lbl[2].setCaption(QStringLiteral("For more information goto "));
    lbl[3].setCaption(QStringLiteral("www.kelvora.in"));
    // lbl[3] is the link label; lbl_Click reacts to index 3 only.
    lbl[3].setFontUnderline(true);
    lbl[3].setForeColor(QColor(0, 0, 192));
    lbl[3].setMousePointer(ui::vbCustom);
    cmbCat.setStyle(2);
    cmbLang.setStyle(2);
    SSTab1.setTabs(2);
    RchBx.setText(kNoInformation);
    RchBx.setFontName(QStringLiteral("Tahoma"));
    RchBx.setFontSize(10);
    RchBx.setLocked(true);
    cmdExport.setCaption(QStringLiteral("E&xport"));
    cmdClose.setCaption(QStringLiteral("&Close"));

    LstView.Click = [this] { LstView_Click(); };
    LstView.ItemClick = [this](ui::ListItem& Item) { LstView_ItemClick(Item); };
    LstView.KeyDown = [this](int& KeyCode, int Shift) { LstView_KeyDown(KeyCode, Shift); };
    LstView.ColumnClick = [this](ui::ColumnHeader& header) { LstView_ColumnClick(header); };
    cmbCat.Click = [this] { cmbCat_Click(); };
    cmbLang.Click = [this] { cmbLang_Click(); };
    LView.ColumnClick = [this](ui::ColumnHeader& header) { LView_ColumnClick(header); };
    LView.DblClick = [this] { LView_DblClick(); };
    cmdExport.Click = [this] { cmdExport_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    // Each handler captures its own label's index, so lbl_Click learns which label was clicked.
    lbl.forEach([this](ui::Label& label) {
        const int index = label.Index();
        label.Click = [this, index] { lbl_Click(index); };
    });

    auto* nutrients = new QVBoxLayout;
    nutrients->addWidget(lbl[5].widget());
    nutrients->addWidget(LstView.widget(), 1);

    // Page 0 holds the foods of the nutrient and page 1 its information. Form_Load and
    // ClickonListview caption both pages with the nutrient's name.
    auto* sources = new QGridLayout(SSTab1.page(0));
    sources->addWidget(lbl[0].widget(), 0, 0);
    sources->addWidget(cmbCat.widget(), 0, 1);
    sources->addWidget(lbl[4].widget(), 0, 2);
    sources->addWidget(cmbLang.widget(), 0, 3);
    sources->addWidget(LView.widget(), 1, 0, 1, 4);
    sources->setColumnStretch(1, 1);
    sources->setColumnStretch(3, 1);
    sources->setRowStretch(1, 1);

    auto* link = new QHBoxLayout;
    link->addWidget(lbl[2].widget());
    link->addWidget(lbl[3].widget());
    link->addStretch(1);
    auto* information = new QVBoxLayout(SSTab1.page(1));
    information->addWidget(RchBx.widget(), 1);
    information->addWidget(lbl[1].widget());
    information->addLayout(link);

    auto* lists = new QHBoxLayout;
    lists->addLayout(nutrients);
    lists->addWidget(SSTab1.widget(), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExport.widget());
    buttons->addWidget(cmdClose.widget());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    LstView.setWidth(4600);
    setWidth(12900);
    setHeight(7500);
}

void frmIdxN::Form_Load() {
    ui::Hourglass wait;
    CheckRegistry();
    ListNutrients();
    // With a single nutrient, the first one is selected. With none, nothing is selected and the
    // captions end without a name.
    const int count = LstView.ListItems.Count();
    if (count > 0) {
        // The second nutrient: protein, in the order of the nutrient codes.
        LstView.ListItems(count >= 2 ? 2 : 1).setSelected(true);
    }
    const QString nutrient = SelectedNutrient();
    SSTab1.setTabCaption(0, QStringLiteral("&SOURCE OF ") + nutrient);
    SSTab1.setTabCaption(1, QStringLiteral("&INFORMATION ON ") + nutrient);
    CenterForm(frmMain::instance(), *this);

    // This is set before DispLan so that choosing the remembered language does not list foods
    // through cmbLang_Click. cmbCat_Click has no such check, which is what lets ListCategories
    // list them.
    mLoading = true;
    DispLan();
    // Choosing the first category lists the foods for these very choices.
    ListCategories();
    // Comparing questions skips a second read when choosing the category has already listed the
    // foods by name for the same nutrient, category and language. After a failed read mListedFor
    // is empty, so the foods are read again.
    if (mListedFor != FoodsQuestion(sources::Order::ByName)) {
        ListFoods();
    }
    // The next VALUE click starts from image 2 and so ranks the foods largest first.
    mSortIcon = 2;
    mLoading = false;
}

void frmIdxN::ListNutrients() {
    LstView.ListItems.Clear();
    // The nutrients read before an error stay.
    const auto read = [this] {
        // Only the names are kept; DispNote looks the code up again by name.
        cmd.CommandText = QStringLiteral("Select * from nutri order by nutri_cd");
        cmd.CommandType = db::Command::CmdText;
        db::Recordset rs = cmd.Execute();
        for (; !rs.EOF(); rs.MoveNext()) {
            LstView.ListItems.Add(rs[QStringLiteral("NNAME")].text());
        }
    };
    frame::readOrTell(*this, QStringLiteral("The list of nutrients"),
                      QStringLiteral("frmIdxN::ListNutrients"), read);
}

void frmIdxN::DispLan() {
    core::ListLanguages(cmbLang);
}

void frmIdxN::ListCategories() {
    core::ListCategories(cmbCat);
}

QString frmIdxN::SelectedNutrient() const {
    const ui::ListItem* item = LstView.SelectedItem();
    return item != nullptr ? item->Text() : QString();
}

void frmIdxN::ShowNutrient(QString nutrient) {
    // The where value makes FindListItem match on item text. If no nutrient ends up selected,
    // ClickonListview returns at once and the window is still shown.
    frmIdxN& index = instance();
    int where = ui::lvwText;
    FindListItem(index.LstView, nutrient, where);
    index.ClickonListview();
    index.Show();
}

void frmIdxN::ClickonListview() {
    if (LstView.SelectedItem() == nullptr) {
        return;
    }
    ui::Hourglass wait;
    const QString nutrient = SelectedNutrient();
    SSTab1.setTabCaption(0, QStringLiteral("SOURCE OF ") + nutrient);
    SSTab1.setTabCaption(1, QStringLiteral("INFORMATION ON ") + nutrient);
    // Image 1 means descending, so order 2 (largest first). Image 2 means ascending, so order 1.
    // No image lists the foods by name.
    switch (HeaderImage(LView.ColumnHeaders(QStringLiteral("d")))) {
        case 1:
            RankFoods(2);
            break;
        case 2:
            RankFoods(1);
            break;
        default:
            ListFoods();
            break;
    }
}

void frmIdxN::ListFoods() {
    FillFoods(sources::Order::ByName);
}

void frmIdxN::RankFoods(quint8 order) {
    // The rows keep the order of the ranking.
    LView.setSorted(false);
    // Any order other than 2, including 0, ranks the smallest value first.
    FillFoods(order == 2 ? sources::Order::ValueDescending : sources::Order::ValueAscending);
}

QStringList frmIdxN::FoodsQuestion(foods::NutrientIndex::Order order) const {
    // The order goes in as its number, so the whole question compares as one string list.
    return {SelectedNutrient(), cmbCat.Text(), cmbLang.Text(),
            QString::number(static_cast<int>(order))};
}

void frmIdxN::FillFoods(foods::NutrientIndex::Order order) {
    // These are cleared before reading, so a failed read leaves mListedFor empty and no stale
    // question is kept.
    LView.ListItems.Clear();
    mFoodsListed = false;
    mListedFor.clear();
    const QString language = cmbLang.Text();
    const bool translated = foods::Translates(language);
    // The foods listed before an error stay.
    const auto read = [&] {
        db::Recordset rs =
            sources::FoodSources(cmd, SelectedNutrient(), cmbCat.Text(), language, order);
        // Only an empty result adds the notice. mFoodsListed is set by the first real row.
        if (rs.EOF()) {
            LView.ListItems.Add(kNoItems);
        }
        for (; !rs.EOF(); rs.MoveNext()) {
            ui::ListItem& item = LView.ListItems.Add(rs[QStringLiteral("foodname")].text());
            mFoodsListed = true;
            if (translated) {
                item.setSubItems(1, rs[QStringLiteral("foodlangname")].text());
            }
            item.setSubItems(2, rs[QStringLiteral("cname")].text());
            // A row that holds no value shows none.
            const db::Variant value = rs[QStringLiteral("value")];
            item.setSubItems(3, value.IsNull()
                                    ? QString()
                                    : rt::Format(value.toDouble(), QStringLiteral("###0.00")));
            item.setSubItems(4, rs[QStringLiteral("unit_tp")].text());
        }
    };
    // mListedFor is set only when the whole read succeeded.
    if (frame::readOrTell(*this, QStringLiteral("The foods that carry the nutrient"),
                          QStringLiteral("frmIdxN::FillFoods"), read)) {
        mListedFor = FoodsQuestion(order);
    }
    // The note is shown after every fill, including a failed one.
    DispNote();
}

void frmIdxN::DispNote() {
    // Clearing first means an error in the lookup leaves the box empty instead of showing the
    // previous nutrient's note.
    RchBx.setText(QString());
    const auto read = [this] {
        db::Recordset code;
        // The note is found in two steps: the nutrient's code by its name, then the note by that
        // code. A miss at either step shows kNoInformation.
        code.Open(QStringLiteral("Select nutri_cd from nutri where nname = ?"), cn,
                  {SelectedNutrient()});
        if (code.EOF()) {
            RchBx.setText(kNoInformation);
            return;
        }
        db::Recordset note;
        note.Open(QStringLiteral("Select * from notes where nutri_cd = ?"), cn,
                  {code[QStringLiteral("nutri_cd")]});
        if (note.EOF()) {
            RchBx.setText(kNoInformation);
            return;
        }
        RchBx.setText(note[QStringLiteral("note")].text());
    };
    frame::readOrTell(*this, QStringLiteral("The information on the nutrient"),
                      QStringLiteral("frmIdxN::DispNote"), read);
}

void frmIdxN::RelistForFilter() {
    ui::Hourglass wait;
    // These are the same cases as in ClickonListview. mSortIcon is also brought in line with the
    // header, so the next VALUE click reverses this ranking.
    switch (HeaderImage(LView.ColumnHeaders(QStringLiteral("d")))) {
        case 2:
            RankFoods(1);
            mSortIcon = 2;
            break;
        case 1:
            RankFoods(2);
            mSortIcon = 1;
            break;
        default:
            ListFoods();
            LView.setSorted(false);
            break;
    }
}

void frmIdxN::cmbCat_Click() {
    RelistForFilter();
}

void frmIdxN::cmbLang_Click() {
    // DispLan chooses a language while Form_Load runs, before any category is chosen, so listing
    // the foods here would be premature.
    if (mLoading) {
        return;
    }
    RelistForFilter();
}

void frmIdxN::LstView_Click() {
    // A click on a nutrient has listed its foods already, on ItemClick.
    if (LstView.clickOnItem()) {
        return;
    }
    ClickonListview();
}

void frmIdxN::LstView_ItemClick(ui::ListItem& /*Item*/) {
    ClickonListview();
}

void frmIdxN::LstView_KeyDown(int& KeyCode, int /*Shift*/) {
    if (KeyCode == ui::vbKeyReturn) {
        LstView_Click();
    }
}

void frmIdxN::LstView_ColumnClick(ui::ColumnHeader& ColumnHeader) {
    if (ColumnHeader.Key() == QLatin1String("a")) {
        ui::SortOnColumnClick(LstView, ColumnHeader);
    }
}

void frmIdxN::LView_ColumnClick(ui::ColumnHeader& ColumnHeader) {
    const QString key = ColumnHeader.Key();
    if (key == QLatin1String("d")) {
        // The ranking runs the other way from the column sorted last.
        ui::Hourglass wait;
        // The header first takes the image from mSortIcon. With 2, the foods are ranked largest
        // first and the header then shows 1; the next click finds 1, ranks smallest first and
        // shows 2. With 0, neither branch runs and nothing is read again.
        ShowOnly(LView, ColumnHeader, mSortIcon);
        LView.setSorted(false);
        if (HeaderImage(ColumnHeader) == 2) {
            RankFoods(2);
            ColumnHeader.setIcon(1);
        } else if (HeaderImage(ColumnHeader) == 1) {
            RankFoods(1);
            ColumnHeader.setIcon(2);
        }
        // The image is stored so that the next VALUE click starts from it and ranks the other way.
        mSortIcon = HeaderImage(ColumnHeader);
        return;
    }
    if (key == QLatin1String("a") || key == QLatin1String("b") || key == QLatin1String("c") ||
        key == QLatin1String("e")) {
        // Each click reverses the list's direction, whichever text column was sorted before.
        ui::SortOnColumnClick(LView, ColumnHeader);
        // The text column's image is remembered, and a following VALUE click starts its ranking
        // from it.
        mSortIcon = HeaderImage(ColumnHeader);
    }
}

void frmIdxN::LView_DblClick() {
    // The notice that no food carries the nutrient is no food to open.
    const ui::ListItem* food = LView.SelectedItem();
    if (!mFoodsListed || food == nullptr) {
        return;
    }
    // The food window is opened on the name shown in the row.
    frame::openWindowOn(QStringLiteral("frmfdN"), food->Text()).SetFocus();
}

void frmIdxN::cmdExport_Click() {
    // The export takes the rows as the list shows them, headed by the nutrient, the language and
    // the category.
    listoutput::ExportToHtml(cdlg, LView,
                             QStringLiteral("Source of Nutrient : ") + SelectedNutrient(),
                             QStringLiteral("Language : ") + cmbLang.Text(),
                             QStringLiteral("Category : ") + cmbCat.Text(), QString());
}

void frmIdxN::lbl_Click(int Index) {
    // Only the underlined link label opens the product page with the desktop's handler.
    if (Index == 3) {
        ui::host().OpenWithDesktop(ProductPage());
    }
}

void frmIdxN::cmdClose_Click() {
    ui::Unload(*this);
}

void frmIdxN::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    // Because KeyPreview is set in the constructor, this sees Escape whichever control has focus.
    if (KeyCode == ui::vbKeyEscape) {
        ui::Unload(*this);
    }
}
