#include "platform/TComboBox.h"

#include <QAbstractItemView>
#include <algorithm>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    // Styles such as Fusion open a list as a menu over the box, with every row
    // and no scroll bar; this hint asks for the plain list below the box.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    view()->setTextElideMode(Qt::ElideNone);
    setInsertPolicy(QComboBox::NoInsert);
}

void TComboBox::showPopup() {
    if (OnDropDown)
        OnDropDown(this);
    QComboBox::showPopup();
    // Qt widens the opened list to its longest row; a Windows list keeps the
    // dropped width (at least the box's) and clips what is longer.
    QWidget* popup = view()->window();
    if (popup != window())
        popup->resize(std::max(droppedWidth_, width()), popup->height());
}
