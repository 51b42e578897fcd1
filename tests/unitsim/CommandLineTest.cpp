#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitCode;
    QString output;
    QString errors;
};

// The simulator run to its end; a command line it refuses ends it at once.
Finished runSimulator(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(UNITSIM_PATH), arguments);
    process.waitForFinished(10000);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The names of the options a text names, as its pattern captures them, in order.
QStringList optionNames(const QString& text, const QString& pattern) {
    QSet<QString> names;
    for (const auto& match : QRegularExpression(pattern).globalMatch(text))
        names.insert(match.captured(1));
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

TEST(CommandLine, ManualPageDescribesEveryOptionHelpLists) {
    const Finished help = runSimulator({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // Qt's own --help-all lists Qt's options, not the unit's.
    QStringList listed = optionNames(help.output, R"((?m)^ +(?:-[a-z], )?--?([a-z][a-z-]*))");
    listed.removeOne("help-all");
    ASSERT_TRUE(listed.contains("mmsi") && listed.contains("garbage")) << help.output.toStdString();

    QFile page(QStringLiteral(MANUAL_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    // The page writes the one-letter options as "-a"; the help names -h and -v only
    // beside --help and --version, so the pattern above takes their long names.
    QStringList described = optionNames(manual, R"(\*--?([a-z][a-z-]*)\*)");
    described.removeOne("h");
    described.removeOne("v");
    EXPECT_EQ(described, listed);
}

struct Refusal {
    const char* title;
    QStringList arguments;
    const char* says;
};

class RefusedCommandLine : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommandLine, EndsWithItsReasonBeforeOpeningALine) {
    const Finished run = runSimulator(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(GetParam().says)))
        << run.errors.toStdString();
    EXPECT_FALSE(run.output.contains("ttySIM"));
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    testing::Values(
        Refusal{"TwoFaults",
                {"--garbage", "--hangup-after", "2"},
                "--hangup-after and --garbage each choose a fault; give one"},
        Refusal{"ShortMmsi", {"--mmsi", "12345"}, "--mmsi needs nine digits"},
        Refusal{"ShortStoredMmsi", {"--store-mmsi", "12345"}, "--store-mmsi needs nine digits"},
        Refusal{"ShortOwnMmsi", {"--own-mmsi", "12345"}, "--own-mmsi needs nine digits"},
        Refusal{"SilentAndIgnoringWrites",
                {"--silent", "--ignore-writes"},
                "--silent and --ignore-writes each choose a fault; give one"},
        Refusal{"WordForANumber", {"--baud", "fast"}, "--baud needs a whole number"},
        Refusal{"DistanceBeyondAnInt", {"-a", "3000000000"}, "--a is too large"}),
    [](const auto& info) { return info.param.title; });

} // namespace
