/*
 * Turns serial ports into list items and back. EnumSerialCommWithFriendlyName fills the list,
 * PortNameOfItem takes the port name back out of a chosen item, and QuickSort orders items by
 * PortItemLess, which ranks them by the number that TakeComNum reads from the name in the item's
 * parentheses.
 */
#include "link/PortRules.h"

#include "codec/IntText.h"

#include <QRegularExpression>

// Example: in "USB Serial (COM3)" the "(" is at 11 and the text is 17 long, so count is 4 and the
// result is "COM3". With no "(", open is -1 and the result is the whole text but its last
// character.
QString PortNameOfItem(const QString& itemText) {
    const qsizetype open = itemText.indexOf(u'(');
    const qsizetype count = itemText.size() - (open + 1) - 1;
    return count > 0 ? itemText.mid(open + 1, count) : QString();
}

QString PortItemText(const QString& description, const QString& portName) {
    const QString shown = description.isEmpty() ? QStringLiteral("Serial Port") : description;
    return shown + QStringLiteral(" (") + portName + u')';
}

bool IsComPortName(const QString& portName) {
    static const QRegularExpression com(QStringLiteral("^COM[0-9]+$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return com.match(portName).hasMatch();
}

bool IsTtyPortName(const QString& portName) {
    static const QRegularExpression tty(QStringLiteral("^[A-Za-z]+[0-9]+$"));
    return tty.match(portName).hasMatch();
}

void EnumSerialCommWithFriendlyName(const QList<SerialPortEntry>& ports, QStringList& S) {
    for (const SerialPortEntry& port : ports) {
        if (IsListedPortName(port.portName))
            S.append(ListItemText(port));
    }
}

std::optional<int32_t> TakeComNum(const QString& itemText) {
    const QString name = PortNameOfItem(itemText);
    qsizetype digitsFrom = name.size();
    // Walks back over the trailing digits, so for "ttyUSB12" digitsFrom stops at 6 and "12" gives
    // 12.
    while (digitsFrom > 0 && name[digitsFrom - 1] >= u'0' && name[digitsFrom - 1] <= u'9')
        --digitsFrom;
    int32_t number = 0;
    if (digitsFrom == name.size() || !TryStrToInt(name.mid(digitsFrom), number))
        return std::nullopt;
    return number;
}

bool PortItemLess(const QString& a, const QString& b) {
    const std::optional<int32_t> numberA = TakeComNum(a);
    const std::optional<int32_t> numberB = TakeComNum(b);
    if (numberA.has_value() != numberB.has_value())
        return numberA.has_value();
    // Reached only when both hold a number or both lack one; two empty optionals compare equal, so
    // the dereference happens only when both hold numbers.
    if (numberA != numberB)
        return *numberA < *numberB;
    return a < b;
}

void QuickSort(QStringList& items, qsizetype First, qsizetype Last) {
    if (First >= Last)
        return;
    const qsizetype Center = (First + Last) / 2;
    const QString pivot = items[Center];
    // Slot First becomes a hole: its value is copied into Center, so the pass over First+1..Last
    // sees each element other than the pivot exactly once.
    items[Center] = items[First];
    qsizetype J = First;
    for (qsizetype I = First + 1; I <= Last; ++I) {
        if (PortItemLess(items[I], pivot)) {
            ++J;
            items.swapItemsAt(I, J);
        }
    }
    // J is the last element found smaller than the pivot; it fills the hole, and the pivot takes
    // J's place between the two parts.
    items[First] = items[J];
    items[J] = pivot;
    QuickSort(items, First, J - 1);
    QuickSort(items, J + 1, Last);
}
