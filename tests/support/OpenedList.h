#pragma once

#include <QImage>
#include <QList>
#include <QRect>

class QComboBox;

// What an opened list shows, read from its widgets and its pixels.
namespace OpenedList {

// The opened list's window in screen coordinates; empty when it is closed.
QRect Geometry(const QComboBox& list);
// The rows shown at their full height in the opened list, top to bottom.
QList<int> RowsShown(const QComboBox& list);
bool ShowsScrollBar(const QComboBox& list);
// Row `row` as drawn in the opened list, scrolled into view first.
QImage RenderedRow(QComboBox& list, int row);
// Whether row `row` shows what it shows when the opened list is wide enough for
// all of its rows: then it is clipped at the list's edge (or fits), not
// shortened with "…". The last two columns, where a highlighted row's frame
// ends, are left out.
bool DrawnAsWithRoom(QComboBox& list, int row);
// The last column of a drawn row that holds text, -1 when none does.
int LastInkColumn(const QImage& row);

} // namespace OpenedList
