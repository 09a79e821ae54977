/*
 * Fills a food list from one SQL query whose joins, conditions and bound values depend on whether
 * the language translates and the category filters, and reselects a food after such a refill.
 * FillFoodList builds the query text and the parameter list side by side, so each value must be
 * pushed in the order its placeholder appears: language, excluded id, category. The rows land in
 * the columns FOOD, TRANSLATION and CATEGORY, each tagged with its food id, which KeepPickedFood
 * then matches.
 */
#include "foods/FoodList.h"

#include "db/Recordset.h"
#include "frame/ErrorHandler.h"
#include "frame/core.h"
#include "runtime/Error.h"
#include "ui/ListView.h"

namespace foods {

bool Translates(const QString& language) {
    return language != kEnglish;
}

bool Filters(const QString& category) {
    return category != kAllFoods;
}

bool FillFoodList(ui::ListView& lvw, const QString& category, const QString& language, int except) {
    lvw.ListItems.Clear();
    const bool filtered = Filters(category);
    const bool translated = Translates(language);
    // %1 adds the translated name as a fourth column only when the language translates, so rs[3]
    // exists only then.
    QString sql = QStringLiteral(
                      "SELECT food.foodid, food.foodname, cat.cname%1 FROM food "
                      "JOIN cat ON cat.cid = food.cid ")
                      .arg(translated ? QStringLiteral(", lang.foodlangname") : QString());
    db::Params params;
    if (translated) {
        sql += QStringLiteral(
            "JOIN lang ON lang.foodid = food.foodid "
            "JOIN langcat ON langcat.langid = lang.langid AND langcat.langname = ? ");
        // This placeholder sits in the join, before WHERE, so its value has to be pushed before
        // the excluded id.
        params.emplace_back(language);
    }
    sql += QStringLiteral("WHERE food.foodid <> ? ");
    // The default -1 is bound like any id, so the condition is always part of the query.
    params.emplace_back(except);
    if (filtered) {
        sql += QStringLiteral("AND cat.cname = ? ");
        params.emplace_back(category);
    }
    // A list that sorts itself by the food's name takes the rows in its order, which spares it
    // the sorting; foods of one name come by id all the same.
    const bool byName = lvw.Sorted() && lvw.SortKey() == 0;
    // For example, a list sorted descending on FOOD gets names from Z to A, with ties by ascending
    // id. A list sorted on another column gets rows by id, unless both the category and the
    // language filter.
    if (byName && lvw.SortOrder() == ui::lvwDescending) {
        sql += QStringLiteral("ORDER BY food.foodname DESC, food.foodid");
    } else if (byName || (filtered && translated)) {
        sql += QStringLiteral("ORDER BY food.foodname, food.foodid");
    } else {
        sql += QStringLiteral("ORDER BY food.foodid");
    }
    // The foods listed before an error stay.
    const auto read = [&] {
        db::Recordset rs;
        rs.Open(sql, core::cn, params);
        for (; !rs.EOF(); rs.MoveNext()) {
            ui::ListItem& item = lvw.ListItems.Add(rs[1].text());
            item.setTag(rs[0].text());
            if (translated) {
                item.setSubItems(1, rs[3].text());
            }
            item.setSubItems(2, rs[2].text());
        }
    };
    return frame::readOrTell(lvw.Parent(), QStringLiteral("The list of foods"),
                             QStringLiteral("foods::FillFoodList"), read);
}

bool KeepPickedFood(ui::ListView& lvw, const QString& picked, int id) {
    if (picked.isEmpty()) {
        return true;
    }
    // FindItem matches without regard to case; the box names one food exactly.
    for (ui::ListItem* item = lvw.FindItem(picked); item != nullptr;) {
        // An id below 0 accepts the first exact name. Otherwise the tag must also hold that id.
        if (item->Text() == picked && (id < 0 || item->Tag().toInt() == id)) {
            lvw.setSelectedItem(item);
            item->EnsureVisible();
            return true;
        }
        // The search resumes after the rejected item. For example, with "apple" at index 1 and
        // "Apple" at 2, picking "Apple" first finds index 1, which fails the exact test, and then
        // finds index 2 from next = 2. The search ends once next passes Count.
        const int next = item->Index() + 1;
        item = next <= lvw.ListItems.Count() ? lvw.FindItem(picked, ui::lvwText, next) : nullptr;
    }
    // An empty selection is how the caller learns that the food is gone from the list.
    lvw.setSelectedItem(nullptr);
    return false;
}

}  // namespace foods
