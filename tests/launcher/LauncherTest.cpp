#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

// Guards against hangs only; nothing here measures speed.
constexpr int hangGuardMs = 20000;
// Pause between two checks in waitUntil; against the 20000 ms guard this allows at most about 1000
// checks before a wait gives up.
constexpr unsigned long pollPauseMs = 20;

// What the launcher needs besides the shell's built-ins; PATH holds these alone,
// so that an installed copy of the programs is never found instead of the ones
// beside the launcher.
const char* const shellTools[] = {"cat", "dirname", "mktemp", "readlink", "rm", "sleep"};

// The comm of a process is its file name cut to 15 characters.
const QString unitComm = QStringLiteral("quorvane-unitsi");
// At 8 characters the program's file name is short enough to stay whole, while "quorvane-unitsim"
// has 16 and loses its last letter.
const QString programComm = QStringLiteral("quorvane");

// The predicate is tried before each deadline check, so one that is already true returns at once
// without a pause. False comes back only when the guard has run out and the last try still failed.
template <typename Predicate> bool waitUntil(Predicate predicate) {
    const QDeadlineTimer deadline(hangGuardMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(pollPauseMs);
    }
    return true;
}

// Fields read from /proc/<pid>/stat: the comm, the one-letter state ('Z' for a zombie) and the
// parent's pid. The defaults are never returned by processInfo.
struct ProcessInfo {
    QString comm;
    char state = '?';
    qint64 parent = 0;
};

// Gives nullopt when the stat file cannot be opened, which is the case once the process is gone
// and reaped, or when the line lacks the parentheses or the two fields after them.
std::optional<ProcessInfo> processInfo(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (comm) state ppid ...": the comm may hold blanks and parentheses.
    const QByteArray line = stat.readAll();
    const qsizetype open = line.indexOf('(');
    // The last ')' is taken because the comm may itself contain one: in "12 (a) b) S 7 ...", the
    // comm is "a) b".
    const qsizetype close = line.lastIndexOf(')');
    // Skipping ") " leaves the state first and the parent second: "12 (cat) S 7 ..." gives "S",
    // "7", and so on.
    const QList<QByteArray> rest = line.mid(close + 2).split(' ');
    if (open < 0 || close < 0 || rest.size() < 2)
        return std::nullopt;
    return ProcessInfo{QString::fromLocal8Bit(line.mid(open + 1, close - open - 1)), rest[0][0],
                       rest[1].toLongLong()};
}

// A zombie has ended too: whoever adopted it may not reap it at once.
bool hasEnded(qint64 pid) {
    const auto info = processInfo(pid);
    // A missing stat entry means the process is gone and reaped, while 'Z' means it has exited but
    // nobody has reaped it yet.
    return !info || info->state == 'Z';
}

// The live child of `parent` whose comm is `comm`, or 0.
qint64 childNamed(qint64 parent, const QString& comm) {
    // Scans every /proc entry and returns the first match in listing order. Zombies are skipped so
    // that a child which has already exited is not taken for a running one.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        // Entries such as "self" are not numbers and name no single process.
        if (!isPid)
            continue;
        const auto info = processInfo(pid);
        if (info && info->parent == parent && info->comm == comm && info->state != 'Z')
            return pid;
    }
    // 0 stands for "not found", and callers test for it, since no child of the launcher can have
    // pid 0.
    return 0;
}

// Each test gets a fresh temporary root. unitPid and programPid stay 0 until waitForBoth finds
// them, and TearDown relies on them.
class Launcher : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"bin", "tools", "runtime", "tmp"})
            ASSERT_TRUE(QDir(root.path()).mkdir(folder));
        // Owner-only rights on the runtime folder, as the XDG base directory rules ask of
        // XDG_RUNTIME_DIR.
        ASSERT_TRUE(QFile::setPermissions(path("runtime"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Each tool is looked up on the test's own PATH, and a missing one fails SetUp with the
        // tool's name.
        for (const char* tool : shellTools) {
            const QString found = QStandardPaths::findExecutable(tool);
            ASSERT_FALSE(found.isEmpty()) << tool;
            ASSERT_TRUE(QFile::link(found, path("tools/") + tool));
        }
        // A copy, so that it finds the programs beside itself as the installed one does.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_LAUNCHER), path("bin/run-with-simulator")));
        // Owner read and execute only, so the copy can run but is not writable.
        ASSERT_TRUE(QFile::setPermissions(path("bin/run-with-simulator"),
                                          QFile::ReadOwner | QFile::ExeOwner));
    }

    // Kills the program and the unit first, then the launcher. A pid of 0 that was never found is
    // skipped, as is a process that has already ended.
    void TearDown() override {
        for (qint64 pid : {programPid, unitPid}) {
            if (pid != 0 && !hasEnded(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
        // Waiting after the kill keeps the QProcess member from being destroyed while its process
        // still runs.
        if (launcher.state() != QProcess::NotRunning) {
            launcher.kill();
            launcher.waitForFinished(hangGuardMs);
        }
    }

    QString path(const QString& name) const { return root.filePath(name); }
    // The path where the unit publishes its port as a symbolic link.
    QString link() const { return path("runtime/quorvane-sim/ttySIM0"); }

    // The link's file name sets the comm that unitComm looks for.
    void installUnit() {
        ASSERT_TRUE(QFile::link(QStringLiteral(QUORVANE_UNITSIM), path("bin/quorvane-unitsim")));
    }
    void installRealProgram() {
        ASSERT_TRUE(QFile::link(QStringLiteral(QUORVANE_PROGRAM), path("bin/quorvane")));
    }
    // Stands in where the test needs the program to choose its exit code or to
    // leave a trace of having started; the real one always ends with 0.
    void installStandIn(const QByteArray& script) {
        // Writes the script under a /bin/sh line and makes it readable and executable by the owner
        // only.
        QFile file(path("bin/quorvane"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }

    void start() {
        // Starts from an empty environment, so these four variables are all the launcher sees. The
        // offscreen Qt platform lets the real program run without a display.
        QProcessEnvironment environment;
        environment.insert("PATH", path("tools"));
        environment.insert("XDG_RUNTIME_DIR", path("runtime"));
        environment.insert("TMPDIR", path("tmp"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        launcher.setProcessEnvironment(environment);
        launcher.start(path("bin/run-with-simulator"), {});
        ASSERT_TRUE(launcher.waitForStarted(hangGuardMs));
    }

    // Both processes running and the unit's port published.
    void waitForBoth() {
        // Read once, because the same launcher pid is used by every poll.
        const qint64 launcherPid = launcher.processId();
        ASSERT_TRUE(waitUntil([&] {
            // A pid already found is kept, so later polls search only for what is still missing.
            // Both children must be found and the link must exist before the wait ends.
            unitPid = unitPid ? unitPid : childNamed(launcherPid, unitComm);
            programPid = programPid ? programPid : childNamed(launcherPid, programComm);
            return unitPid && programPid && QFileInfo::exists(link());
        })) << "unit "
            << unitPid << ", program " << programPid << ", output "
            << launcher.readAll().toStdString();
    }

    // False when the launcher is still running after the 20 s guard.
    bool launcherEnds() { return launcher.waitForFinished(hangGuardMs); }

    // The launcher's temporary files go under tmp, which TMPDIR points at, so an empty tmp shows
    // they were removed.
    void expectNothingLeft() {
        EXPECT_TRUE(waitUntil([&] { return hasEnded(unitPid); })) << "the unit still runs";
        // isSymLink is checked instead of exists, because exists follows the link and would call a
        // dangling link absent.
        EXPECT_FALSE(QFileInfo(link()).isSymLink()) << "the unit's link is left";
        EXPECT_EQ(QDir(path("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{});
    }

    // QTemporaryDir removes the whole tree, with its contents, when the fixture is destroyed.
    QTemporaryDir root;
    QProcess launcher;
    qint64 unitPid = 0;
    qint64 programPid = 0;
};

// Killed outright, the unit cannot remove its link; the launcher does.
TEST_F(Launcher, UnitGoneFirstKeepsTheProgramsExitCodeAndLeavesNothing) {
    ASSERT_NO_FATAL_FAILURE(installUnit());
    ASSERT_NO_FATAL_FAILURE(installStandIn(
        "while [ -e \"$XDG_RUNTIME_DIR/quorvane-sim/ttySIM0\" ]; do sleep 0.05; done\nexit 7\n"));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(waitForBoth());

    ::kill(pid_t(unitPid), SIGKILL);

    ASSERT_TRUE(launcherEnds());
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 7);
    expectNothingLeft();
}

TEST_F(Launcher, TerminatedEndsTheProgramAndTheUnit) {
    ASSERT_NO_FATAL_FAILURE(installUnit());
    ASSERT_NO_FATAL_FAILURE(installRealProgram());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(waitForBoth());

    launcher.terminate();

    ASSERT_TRUE(launcherEnds());
    // 128 plus the signal number is the shell's exit status for a death by that signal: 128 + 15 =
    // 143.
    EXPECT_EQ(launcher.exitCode(), 128 + SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return hasEnded(programPid); })) << "the program still runs";
    expectNothingLeft();
}

TEST_F(Launcher, KilledTakesTheUnitWithIt) {
    ASSERT_NO_FATAL_FAILURE(installUnit());
    ASSERT_NO_FATAL_FAILURE(installRealProgram());
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(waitForBoth());

    launcher.kill();

    ASSERT_TRUE(launcherEnds());
    // SIGKILL gives the launcher no chance to act, so these checks pass only if the unit ends and
    // its link disappears without its help.
    EXPECT_TRUE(waitUntil([&] { return hasEnded(unitPid); })) << "the unit outlives its launcher";
    EXPECT_TRUE(waitUntil([&] { return !QFileInfo(link()).isSymLink(); }))
        << "the unit's link is left";
}

// what names the case and is all that PrintTo shows. message is text that must appear on the
// launcher's standard error.
struct StartFailure {
    const char* what;
    bool unitInstalled;
    const char* message;
};

void PrintTo(const StartFailure& failure, std::ostream* out) {
    *out << failure.what;
}

class LauncherWithoutUnit : public Launcher, public testing::WithParamInterface<StartFailure> {};

TEST_P(LauncherWithoutUnit, SaysWhyAndDoesNotStartTheProgram) {
    // Without the unit, bin holds no quorvane-unitsim at all. With it, the unit is present but
    // cannot publish its port.
    if (GetParam().unitInstalled) {
        ASSERT_NO_FATAL_FAILURE(installUnit());
        // The unit's folder is taken by a plain file: it cannot publish its port.
        QFile blocker(path("runtime/quorvane-sim"));
        // Opening for writing creates the empty file that stands in the folder's place.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const QString trace = path("program-started");
    ASSERT_NO_FATAL_FAILURE(installStandIn("echo started >'" + trace.toLocal8Bit() + "'\n"));
    ASSERT_NO_FATAL_FAILURE(start());

    ASSERT_TRUE(launcherEnds());
    EXPECT_EQ(launcher.exitCode(), 1);
    EXPECT_TRUE(launcher.readAllStandardError().contains(GetParam().message));
    EXPECT_FALSE(QFileInfo::exists(trace)) << "the program was started";
    EXPECT_EQ(QDir(path("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

// The generator names the cases UnitMissing and UnitFails after their what field.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherWithoutUnit,
    testing::Values(StartFailure{"UnitMissing", false,
                                 "run-with-simulator: cannot find quorvane-unitsim beside"},
                    StartFailure{
                        "UnitFails", true,
                        "run-with-simulator: the simulated unit did not start (exit code 1); "
                        "Quorvane is not started"}),
    [](const testing::TestParamInfo<StartFailure>& info) { return info.param.what; });

} // namespace
