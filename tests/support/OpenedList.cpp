/*
 * Inspects a combo box's popup through its view: the geometry and the visible rows come from
 * widget state, while RenderedRow grabs a row's pixels for DrawnAsWithRoom and LastInkColumn to
 * compare or scan.
 */
#include "tests/support/OpenedList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <cstdlib>

namespace OpenedList {

QRect Geometry(const QComboBox& list) {
    const QWidget* popup = list.view()->window();
    // A view whose window is the combo box's own window is not in a popup, so the list counts as
    // closed.
    if (popup == list.window() || !popup->isVisible())
        return {};
    return popup->geometry();
}

QList<int> RowsShown(const QComboBox& list) {
    const QAbstractItemView* view = list.view();
    const QRect visible = view->viewport()->rect();
    // Rows as wide as their text may reach beyond the list's right edge.
    QList<int> rows;
    for (int row = 0; row < list.count(); ++row) {
        const QRect shown = view->visualRect(list.model()->index(row, 0));
        // Rows only partly visible at the top or bottom are left out.
        if (shown.top() >= visible.top() && shown.bottom() <= visible.bottom())
            rows << row;
    }
    return rows;
}

bool ShowsScrollBar(const QComboBox& list) {
    return list.view()->verticalScrollBar()->isVisible();
}

QImage RenderedRow(QComboBox& list, int row) {
    QAbstractItemView* view = list.view();
    const QModelIndex index = list.model()->index(row, 0);
    view->scrollTo(index);
    // Only the part of a row inside the list shows.
    return view->viewport()->grab(view->visualRect(index) & view->viewport()->rect()).toImage();
}

bool DrawnAsWithRoom(QComboBox& list, int row) {
    QWidget* popup = list.view()->window();
    const QSize size = popup->size();
    const QImage shown = RenderedRow(list, row);
    const QRect compared = shown.rect().adjusted(0, 0, -2, 0);
    // Widening the popup by the widest row's width removes any elision, so if the row looked the
    // same before, it was clipped and not shortened; the popup's size is restored afterwards.
    popup->resize(size.width() + list.view()->sizeHintForColumn(0), size.height());
    const QImage roomy = RenderedRow(list, row);
    popup->resize(size);
    return shown.copy(compared) == roomy.copy(compared);
}

int LastInkColumn(const QImage& row) {
    const int background = row.pixelColor(0, row.height() / 2).lightness();
    for (int x = row.width() - 1; x >= 0; --x) {
        for (int y = 0; y < row.height(); ++y) {
            // Only a lightness more than 96 away from the pixel at the middle of the left edge
            // counts as text; smaller shading differences do not.
            if (std::abs(row.pixelColor(x, y).lightness() - background) > 96)
                return x;
        }
    }
    return -1;
}

} // namespace OpenedList
