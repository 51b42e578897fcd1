// Both programs answer --version and --help on standard output and end at once,
// without a display: the window is never opened for them.
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct Answer {
    const char* program;
    const char* argument;
    const char* expected; // the whole output for --version, a line of it for --help
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << answer.program << ' ' << answer.argument;
}

class InformationOptions : public testing::TestWithParam<Answer> {};

QString pathOf(const char* program) {
    return QString::fromLatin1(program) == QStringLiteral("quorvane")
               ? QStringLiteral(QUORVANE_PROGRAM)
               : QStringLiteral(QUORVANE_UNITSIM);
}

TEST_P(InformationOptions, AreAnsweredWithoutADisplay) {
    const Answer answer = GetParam();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(environment);
    process.start(pathOf(answer.program), {QString::fromLatin1(answer.argument)});
    ASSERT_TRUE(process.waitForFinished(10000)) << answer.program << " did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    if (QString::fromLatin1(answer.argument).endsWith(QStringLiteral("version")))
        EXPECT_EQ(output.toStdString(), answer.expected);
    else
        EXPECT_TRUE(output.contains(QString::fromUtf8(answer.expected))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, InformationOptions,
    testing::Values(Answer{"quorvane", "--version", "quorvane 1.0.0\n"},
                    Answer{"quorvane", "-v", "quorvane 1.0.0\n"},
                    Answer{"quorvane", "--help", "Usage: quorvane [--help | --version]"},
                    Answer{"quorvane", "-h", "  -v, --version  Show the version and exit."},
                    Answer{"quorvane-unitsim", "--version", "quorvane-unitsim 1.0.0\n"},
                    Answer{"quorvane-unitsim", "--help", "-v, --version"}),
    [](const testing::TestParamInfo<Answer>& info) {
        std::string name = std::string(info.param.program) + info.param.argument;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
