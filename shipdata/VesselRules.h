#pragma once

#include <QString>
#include <array>

// What Set checks of a text box: a length limit, counted in characters before
// any escape, and the characters it may send, each with its warning.
struct VesselTextRule {
    int maxLength;
    QString lengthWarning;
    QString characterWarning;
};

extern const VesselTextRule CallSignRule;
extern const VesselTextRule ShipNameRule;

bool FitsLength(const QString& text, const VesselTextRule& rule);
// Characters from the blank to "~" but "@": in the unit's reply "@" fills the
// positions that hold nothing, so the text would come back cut at it.
bool HasSendableCharacters(const QString& text);
// The character warning of a rule for a text it refuses. Each refused character
// that cannot be seen (a control character, DEL, a blank other than the space, a
// code above 126 that came in through an escape) is named on a line of its own
// by its place in the text, counted from 1, and its code.
QString CharacterWarning(const QString& text, const VesselTextRule& rule);

// Limits of the antenna distances A, B, C and D, in the order of their boxes.
inline constexpr std::array<int, 4> DistanceLimits = {511, 511, 63, 63};

// True when a distance text is within its limit. The text must be decimal
// digits alone; anything else raises EConvertError.
bool DistanceFits(const QString& distance, int limit);

extern const QString SizeWarning;
extern const QString VesselSetNotice;

// What Set sends, taken from the boxes in one go.
struct VesselData {
    QString callSign;
    QString shipName;
    std::array<QString, 4> distances;
    QString shipTypeRow; // the selected row's text; empty when none is selected
};

QString SsdBody(const VesselData& data);
QString VsdBody(const VesselData& data);
