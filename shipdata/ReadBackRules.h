#pragma once

#include "codec/FieldSplitter.h"
#include "shipdata/VesselRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// True for a sentence the unit sent, whole: its talker is "AI" and its checksum
// is right. An echo of the program's own sentences (a loop-back) does not count.
bool IsUnitSentence(const QString& line);

// The ship data the unit last reported, as the window shows it.
struct VesselReport {
    QString callSign;
    QString shipName;
    std::array<QString, 4> distances; // decimal, as the boxes show them
    QString shipType;                 // decimal
};

// What the unit has answered: how many replies of each kind the window has
// decoded and what the last ones said. A handler notes the counts before its
// queries and knows the unit has answered them once they have grown.
struct UnitReplies {
    int sentences = 0;
    int mmsiReplies = 0;
    int stationReplies = 0;
    int voyageReplies = 0;
    QString mmsi;
    VesselReport vessel;
};

// Counts a reply and keeps what it says. Call once the line has been decoded
// into `fields`; raises EConvertError where decoding does.
void HearReply(UnitReplies& replies, const TRxSlots& fields);

extern const QString NoAnswerWarning;

// After an MMSI was sent: nothing when the unit reports it stored, else the
// warning that says what the unit reports (nullopt: it reported nothing).
std::optional<QString> MmsiReadBackWarning(const QString& sent,
                                           const std::optional<QString>& reported);
// The unit reported a stored MMSI while the operator was confirming another.
QString MmsiAlreadyHeldWarning(const QString& held);

// After ship data was sent: one line for each field the unit holds otherwise,
// naming the field and what the unit holds. A ship type that was not sent is
// not compared.
QStringList VesselDifferences(const VesselData& sent, const VesselReport& held);
QString VesselMismatchWarning(const QStringList& differences);
extern const QString VesselNoAnswerWarning;
