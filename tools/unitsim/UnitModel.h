#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view noMmsi = "000000000";

// What the unit holds. Texts are stored unescaped.
struct UnitData {
    std::string mmsi{noMmsi};
    std::string callsign = "SIM1234";
    std::string name = "SIMULATED UNIT";
    int a = 10;
    int b = 5;
    int c = 2;
    int d = 3;
    int shipType = 37;
};

// How the unit departs from a sound one, each fault for a test of the program.
struct UnitFaults {
    bool silent = false;        // answers nothing and stores nothing, as a unit switched off
    bool ignoresWrites = false; // answers the queries but stores nothing it is sent
    std::string mmsiStored;     // nine digits it stores in place of the MMSI sent; empty: that one
    std::size_t nameLimit = 0;  // characters of a ship name it keeps; 0: all
};

// The unit's answer to one received line.
struct Outcome {
    std::string reply;      // a complete sentence with CR LF, or empty
    std::string diagnostic; // one line for the operator of the simulator, or empty
    bool changed = false;   // the stored data changed
};

// The unit's behaviour on the sentences the programming tool sends.
class UnitModel {
public:
    explicit UnitModel(UnitData initial, UnitFaults faults = {})
        : data_(std::move(initial)), faults_(std::move(faults)) {}

    Outcome handleLine(std::string_view line);
    // An MMSI entered at the unit itself, not through the line: stored when the unit
    // holds none, and the unit then reports its MMSI without being asked.
    Outcome storeOwnMmsi(std::string_view mmsi);
    const UnitData& data() const { return data_; }

private:
    using Fields = std::vector<std::string>;

    Outcome answerQuery(const Fields& fields, std::string_view line) const;
    Outcome storeStationData(const Fields& fields, std::string_view line);
    Outcome storeVoyageData(const Fields& fields, std::string_view line);
    Outcome handleProprietary(const Fields& fields, std::string_view line);
    bool takesMmsi(std::string_view mmsi) const;
    Outcome storeMmsi(std::string_view mmsi, std::string_view line);
    Outcome handleWrite(const Fields& fields, std::string_view line);

    std::string mmsiReply() const;
    std::string stationDataReply() const;
    std::string voyageDataReply() const;

    UnitData data_;
    const UnitFaults faults_;
};

// The stored data as "key=value" lines.
std::string formatState(const UnitData& data);
