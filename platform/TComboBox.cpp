#include "platform/TComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <algorithm>

namespace {
// The width of the arrow button, in pixels at 96 dots per inch like every
// coordinate of the layout.
constexpr int arrowWidth = 19;

// The application's style with two changes for lists. Styles such as Fusion
// open a list as a menu over the box, with every row and no scroll bar; this
// one opens the plain list below the box. (A style sheet would say the same but
// would also keep the window's font from the text field of an editable box.)
// And the arrow button keeps its width where Fusion widens it with the dots per
// inch of a large desktop font, which left the box no room for its text.
class ListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const QRect box = option->rect;
        if (control == CC_ComboBox && part == SC_ComboBoxArrow)
            return visualRect(
                option->direction, box,
                QRect(box.right() - arrowWidth - 1, box.top(), arrowWidth, box.height()));
        if (control == CC_ComboBox && part == SC_ComboBoxEditField)
            return visualRect(option->direction, box, box.adjusted(2, 2, -arrowWidth - 2, -2));
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
};
} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    auto* style = new ListStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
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
