/*
 * Reads the simulator's command line into SimOptions from a single table of options. addOptions
 * registers every row with a QCommandLineParser, and parseOptions then walks the same table,
 * applying each given option's setter to the result. A Value carries one option's text and
 * converts it on demand, throwing std::invalid_argument that names the option when the text does
 * not fit. Rows in a group are checked as they are applied, so two fault options given together
 * are refused. The default folder is computed last, only when --folder is absent.
 */
#include "tools/unitsim/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <limits>
#include <stdexcept>

namespace {

// Appended to the runtime location, hence the leading separator.
const QString runtimeFolderName = QStringLiteral("/quorvane-sim");

// The text given to an option, read as the option needs it.
struct Value {
    QString option;
    QString text;

    // Built but not thrown, so each caller throws it; the message starts with the option, as in
    // "--baud needs a whole number".
    std::invalid_argument wrong(const std::string& why) const {
        return std::invalid_argument("--" + option.toStdString() + ' ' + why);
    }
    std::string string() const { return text.toStdString(); }
    // toUInt fails on an empty text, a minus sign and values beyond the unsigned range, so "" and
    // "-1" are both refused.
    unsigned number() const {
        bool ok = false;
        const unsigned value = text.toUInt(&ok);
        if (!ok)
            throw wrong("needs a whole number");
        return value;
    }
    // Values above int's maximum are refused rather than becoming negative when converted.
    int distance() const {
        const unsigned value = number();
        if (value > unsigned(std::numeric_limits<int>::max()))
            throw wrong("is too large");
        return int(value);
    }
    // The text is returned unchanged, so leading zeros are kept: "000000000" passes, while
    // "12345678" fails.
    std::string mmsi() const {
        if (!QRegularExpression("^\\d{9}$").match(text).hasMatch())
            throw wrong("needs nine digits");
        return string();
    }
};

// Of the options of one group at most one may be given.
enum class Group { none, fault };

struct OptionRow {
    QString name;
    // parseOptions asks the parser for a value only when this is non-empty.
    QString valueName; // empty for an option that takes no value
    QString description;
    // Writes this option's effect into the result, converting the text through Value.
    void (*apply)(SimOptions&, const Value&);
    Group group = Group::none;
};

// Every option of the unit: the command line, --help and the clash check read this table.
const OptionRow optionTable[] = {
    {"folder", "dir",
     "Folder for the ttySIM link and its lock (default: runtime folder/quorvane-sim).",
     [](SimOptions& o, const Value& v) { o.folder = v.string(); }},
    {"transcript", "file", "Write every received byte to <file>.",
     [](SimOptions& o, const Value& v) { o.transcriptPath = v.string(); }},
    {"state", "file", "Keep the stored data as key=value lines in <file>.",
     [](SimOptions& o, const Value& v) { o.statePath = v.string(); }},
    {"mmsi", "digits", "Stored MMSI (default 000000000: none).",
     [](SimOptions& o, const Value& v) { o.initial.mmsi = v.mmsi(); }},
    {"callsign", "text", "Stored call sign (default SIM1234).",
     [](SimOptions& o, const Value& v) { o.initial.callsign = v.string(); }},
    {"name", "text", "Stored ship name (default SIMULATED UNIT).",
     [](SimOptions& o, const Value& v) { o.initial.name = v.string(); }},
    {"a", "n", "Antenna distance A (default 10).",
     [](SimOptions& o, const Value& v) { o.initial.a = v.distance(); }},
    {"b", "n", "Antenna distance B (default 5).",
     [](SimOptions& o, const Value& v) { o.initial.b = v.distance(); }},
    {"c", "n", "Antenna distance C (default 2).",
     [](SimOptions& o, const Value& v) { o.initial.c = v.distance(); }},
    {"d", "n", "Antenna distance D (default 3).",
     [](SimOptions& o, const Value& v) { o.initial.d = v.distance(); }},
    {"shiptype", "n", "Ship type (default 37).",
     [](SimOptions& o, const Value& v) { o.initial.shipType = v.distance(); }},
    {"reply-delay", "ms", "Wait <ms> before each reply.",
     [](SimOptions& o, const Value& v) { o.replyDelay = std::chrono::milliseconds(v.number()); }},
    {"baud", "n", "Send no faster than a line of <n> baud.",
     [](SimOptions& o, const Value& v) { o.baud = v.number(); }},
    {"pace", "",
     "Carry bytes both ways at the unit's line speed, 38400 baud: replies go out and the "
     "program's bytes are read no faster.",
     [](SimOptions& o, const Value&) { o.pace = true; }},
    {"split-replies", "", "Write each reply in several small pieces.",
     [](SimOptions& o, const Value&) { o.splitReplies = true; }},
    {"hangup-after", "n", "Fault: hang up after <n> received sentences.",
     [](SimOptions& o, const Value& v) {
         // The fault and its count are set together by the same option.
         o.fault = Fault::hangUp;
         o.faultCount = v.number();
     },
     Group::fault},
    {"garbage", "", "Fault: answer every query with random bytes.",
     [](SimOptions& o, const Value&) { o.fault = Fault::garbage; }, Group::fault},
};

// Called only when no folder was given.
std::string defaultFolder() {
    return (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + runtimeFolderName)
        .toStdString();
}

void addOptions(QCommandLineParser& parser) {
    for (const auto& row : optionTable) {
        // addOption returns false for a name that is already registered, including the help and
        // version names added earlier, so a duplicate row stops the program before any parsing.
        if (!parser.addOption(QCommandLineOption(row.name, row.description, row.valueName)))
            throw std::logic_error("option --" + row.name.toStdString() + " is listed twice");
    }
}

// chosen persists across the rows of one parse: the first fault row is remembered, and any later
// row of the same group throws, naming both options.
void refuseClash(const OptionRow& row, const OptionRow*& chosen) {
    if (row.group == Group::none)
        return;
    if (chosen && chosen->group == row.group)
        throw std::invalid_argument("--" + chosen->name.toStdString() + " and --" +
                                    row.name.toStdString() + " each choose a fault; give one");
    chosen = &row;
}

} // namespace

SimOptions parseOptions(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Stands in for the AIS unit on a pseudo-terminal.");
    parser.addHelpOption();
    parser.addVersionOption();
    addOptions(parser);
    // For --help, --version, an unknown option or a missing value, process prints and exits the
    // program itself, so the loop below sees only valid names.
    parser.process(app);

    SimOptions result;
    const OptionRow* chosenFault = nullptr;
    // Options are applied in table order, not command-line order; for a repeated option,
    // parser.value gives the last value.
    for (const auto& row : optionTable) {
        if (!parser.isSet(row.name))
            continue;
        refuseClash(row, chosenFault);
        // An option that takes no value gets an empty text, which its setter ignores.
        row.apply(result,
                  Value{row.name, row.valueName.isEmpty() ? QString() : parser.value(row.name)});
    }
    // Asked only when needed: without XDG_RUNTIME_DIR Qt warns on standard error.
    if (result.folder.empty())
        result.folder = defaultFolder();
    return result;
}
