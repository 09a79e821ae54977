#pragma once

#include <QString>
#include <QStringView>

namespace ui {

// The order of the lists that sort themselves: texts compared without regard to case.
inline int compareListTexts(QStringView a, QStringView b) noexcept {
    return a.compare(b, Qt::CaseInsensitive);
}

// The first of count positions for which pred is false, pred being true before it and false
// from it on; only the positions the search needs are asked about. A bisection of its own, as
// a range of plain positions to search is beyond what every compiler we build with accepts.
template <class Pred>
int partitionPoint(int count, Pred pred) {
    int first = 0;
    while (count > 0) {
        const int half = count / 2;
        if (pred(first + half)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

}  // namespace ui
