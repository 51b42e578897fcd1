/*
 * Turns each received sentence into an Outcome made of a reply, a diagnostic and a change flag.
 * handleLine first applies the silent fault and the checksum check. It then sends U0AIQ queries to
 * answerQuery and, unless writes are ignored, every other address to handleWrite, which chooses
 * between station data, voyage data and proprietary commands. Writes may change data_ but never
 * reply, while queries answer from data_ and change nothing. The MMSI is taken only while none is
 * held, whether it comes from a PSMT set_mmsi command or from storeOwnMmsi.
 */
#include "tools/unitsim/UnitModel.h"

#include "tools/unitsim/Nmea.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr std::size_t callsignWidth = 7;
constexpr std::size_t nameWidth = 20;
// The field counts include the address: AISSD,callsign,name,a,b,c,d,0,AI is 9 fields, and AIVSD
// with the ship type and eight empty fields is 10.
constexpr std::size_t stationDataFieldCount = 9;
constexpr std::size_t voyageDataFieldCount = 10;
constexpr std::size_t commandFieldCount = 7;
// In a PSMT sentence of 7 fields the command text is field 5, counting the address as field 0.
constexpr std::size_t commandField = 5;
constexpr std::string_view setMmsiCommand = "set_mmsi ";

const std::set<std::string, std::less<>> configurationCommands = {"nmeabaud", "setgnssmode",
                                                                  "gpsfilt_nv"};

Outcome diagnostic(std::string_view prefix, std::string_view line) {
    Outcome outcome;
    outcome.diagnostic = std::string(prefix) + std::string(line);
    return outcome;
}

Outcome change() {
    Outcome outcome;
    outcome.changed = true;
    return outcome;
}

Outcome reply(std::string sentence) {
    Outcome outcome;
    outcome.reply = std::move(sentence);
    return outcome;
}

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number field: digits set the value, an empty field leaves it as it is.
bool applyNumber(std::string_view field, int& value) {
    // An empty field is well formed and leaves the value alone. "12a" fails, and so does
    // "99999999999", since from_chars reports the overflow and leaves the value as it was.
    if (field.empty())
        return true;
    if (!isDigits(field))
        return false;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    return result.ec == std::errc{};
}

// Text fields are sent at full width, filled with "@" as the standard's fields are.
std::string filledText(std::string_view text, std::size_t width) {
    std::string filled(text);
    // "AB" at width 7 becomes "AB@@@@@"; a longer text is kept whole, not cut.
    if (filled.size() < width)
        filled.append(width - filled.size(), '@');
    return nmea::escapeText(filled);
}

std::string_view commandWord(std::string_view command) {
    // Without a space, find gives npos and the whole command is the word, so "nmeabaud 38400" and
    // "nmeabaud" both give "nmeabaud".
    return command.substr(0, command.find(' '));
}

} // namespace

Outcome UnitModel::handleLine(std::string_view line) {
    // A silent unit gives an empty Outcome: no reply, no diagnostic and no change.
    if (faults_.silent)
        return {};
    const auto payload = nmea::verifiedPayload(line);
    if (!payload)
        return diagnostic("bad checksum: ", line);
    const auto fields = nmea::splitFields(*payload);
    // Queries are answered even under ignoresWrites, which is checked only after them.
    if (fields.front() == "U0AIQ")
        return answerQuery(fields, line);
    if (faults_.ignoresWrites)
        return diagnostic("write ignored: ", line);
    return handleWrite(fields, line);
}

Outcome UnitModel::storeOwnMmsi(std::string_view mmsi) {
    if (!takesMmsi(mmsi))
        return diagnostic("mmsi refused: ", mmsi);
    // The mmsiStored fault does not apply here, only to MMSIs sent over the line, and the reply
    // goes out without a query.
    data_.mmsi = mmsi;
    Outcome outcome = reply(mmsiReply());
    outcome.changed = true;
    return outcome;
}

Outcome UnitModel::handleWrite(const Fields& fields, std::string_view line) {
    const auto& address = fields.front();
    if (address == "U0SSD")
        return storeStationData(fields, line);
    if (address == "U0VSD")
        return storeVoyageData(fields, line);
    if (address == "PSMT")
        return handleProprietary(fields, line);
    return diagnostic("unknown sentence: ", line);
}

Outcome UnitModel::answerQuery(const Fields& fields, std::string_view line) const {
    if (fields.size() != 2)
        return diagnostic("malformed: ", line);
    if (fields[1] == "SMM")
        return reply(mmsiReply());
    if (fields[1] == "SSD")
        return reply(stationDataReply());
    if (fields[1] == "VSD")
        return reply(voyageDataReply());
    return diagnostic("unknown sentence: ", line);
}

Outcome UnitModel::storeStationData(const Fields& fields, std::string_view line) {
    // The fields are applied to a copy, so a sentence that fails on a later number leaves data_ as
    // it was.
    UnitData updated = data_;
    const bool wellFormed = fields.size() == stationDataFieldCount &&
                            applyNumber(fields[3], updated.a) &&
                            applyNumber(fields[4], updated.b) &&
                            applyNumber(fields[5], updated.c) && applyNumber(fields[6], updated.d);
    if (!wellFormed)
        return diagnostic("malformed: ", line);
    // Callsign and name always replace the stored ones; only a number field can be left empty to
    // keep its value.
    updated.callsign = nmea::unescapeText(fields[1]);
    updated.name = nmea::unescapeText(fields[2]);
    if (faults_.nameLimit != 0)
        updated.name.resize(std::min(updated.name.size(), faults_.nameLimit));
    data_ = std::move(updated);
    return change();
}

Outcome UnitModel::storeVoyageData(const Fields& fields, std::string_view line) {
    // applyNumber writes shipType only on success, so a malformed sentence leaves it unchanged; an
    // empty field passes and still reports a change.
    if (fields.size() != voyageDataFieldCount || !applyNumber(fields[1], data_.shipType))
        return diagnostic("malformed: ", line);
    return change();
}

Outcome UnitModel::handleProprietary(const Fields& fields, std::string_view line) {
    // 012 and TRG sentences are accepted silently, whatever their field count.
    if (fields.size() > 1 && (fields[1] == "012" || fields[1] == "TRG"))
        return {};
    if (fields.size() != commandFieldCount)
        return diagnostic("unknown sentence: ", line);
    const std::string_view command = fields[commandField];
    // "set_mmsi 123456789" passes "123456789" on to storeMmsi.
    if (command.starts_with(setMmsiCommand))
        return storeMmsi(command.substr(setMmsiCommand.size()), line);
    // Configuration commands are accepted and dropped: nothing is stored or answered.
    if (configurationCommands.contains(commandWord(command)))
        return {};
    return diagnostic("unknown sentence: ", line);
}

// The unit takes an MMSI only once; it cannot be changed afterwards.
bool UnitModel::takesMmsi(std::string_view mmsi) const {
    // Only a unit still at noMmsi takes an MMSI, and only one of nine digits: "12345678" and
    // "12345678A" are both refused.
    return data_.mmsi == noMmsi && mmsi.size() == noMmsi.size() && isDigits(mmsi);
}

Outcome UnitModel::storeMmsi(std::string_view mmsi, std::string_view line) {
    if (!takesMmsi(mmsi))
        return diagnostic("mmsi refused: ", line);
    // Under the mmsiStored fault the unit keeps that value instead of the one sent, and still
    // reports a change.
    data_.mmsi = faults_.mmsiStored.empty() ? std::string(mmsi) : faults_.mmsiStored;
    return change();
}

std::string UnitModel::mmsiReply() const {
    return nmea::sentence("AISMM,0,0," + data_.mmsi);
}

std::string UnitModel::stationDataReply() const {
    return nmea::sentence("AISSD," + filledText(data_.callsign, callsignWidth) + ',' +
                          filledText(data_.name, nameWidth) + ',' + std::to_string(data_.a) + ',' +
                          std::to_string(data_.b) + ',' + std::to_string(data_.c) + ',' +
                          std::to_string(data_.d) + ",0,AI");
}

std::string UnitModel::voyageDataReply() const {
    return nmea::sentence("AIVSD," + std::to_string(data_.shipType) + ",,,,,,,,");
}

std::string formatState(const UnitData& data) {
    return "mmsi=" + data.mmsi + "\ncallsign=" + data.callsign + "\nname=" + data.name +
           "\na=" + std::to_string(data.a) + "\nb=" + std::to_string(data.b) +
           "\nc=" + std::to_string(data.c) + "\nd=" + std::to_string(data.d) +
           "\nshiptype=" + std::to_string(data.shipType) + "\n";
}
