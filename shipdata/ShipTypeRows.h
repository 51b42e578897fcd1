#pragma once

#include <QStringList>

// The rows of the window's ship type list, in order. Each row begins with its two-digit
// ship type code from the AIS ship type table.
extern const QStringList ShipTypeRows;

// "37 : Vessel- Pleasure craft": selected by a reset, and the row a reported ship
// type that no row holds selects.
inline constexpr int DefaultShipTypeCode = 37;

// The position of the row that begins with a code; -1 when no row does.
int ShipTypeRowOfCode(int code);
