/*
 * Starts the unit simulator as a separate process through SimProcess and talks to it through
 * SerialEnd, the program's side of its pseudo-terminal link. The tests check what it announces,
 * answers, stores, writes to standard error and leaves behind on exit. Each test gets a fresh
 * temporary directory and passes its sim subfolder with --folder, so links, locks, state and
 * transcript files stay apart between tests. Links are numbered ttySIM0, ttySIM1 and so on, each
 * with a .lock file beside it that the running simulator holds with flock. Timing checks use only
 * lower bounds or processor time.
 */
#include "tests/unitsim/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The checksums are fixed so the bytes compare equal to the simulator's output. noMmsiReply is
// what a unit with the default all-zero mmsi answers to smmQuery.
const std::string smmQuery = "$U0AIQ,SMM*43\r\n";
const std::string ssdQuery = "$U0AIQ,SSD*54\r\n";
const std::string vsdQuery = "$U0AIQ,VSD*51\r\n";
const std::string noMmsiReply = "$AISMM,0,0,000000000*47\r\n";

class SimulatorProcess : public testing::Test {
protected:
    // The folder need not exist beforehand; the simulator is expected to create it.
    QString folder() const { return dir_.filePath("sim"); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    QStringList inFolder(QStringList arguments) const {
        return QStringList{"--folder", folder()} + arguments;
    }
    // A missing file reads as an empty string, so a test can compare contents without checking
    // existence first.
    QString readFile(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // QTemporaryDir removes itself and everything in it when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(SimulatorProcess, AnnouncesLinkToItsDevice) {
    SimProcess sim(inFolder({}));
    EXPECT_EQ(sim.linkName(), "ttySIM0");
    EXPECT_EQ(sim.linkPath(), folder() + "/ttySIM0");
    EXPECT_EQ(QFileInfo(sim.linkPath()).symLinkTarget(), sim.device());
    struct stat info {};
    ASSERT_EQ(stat(folder().toLocal8Bit().constData(), &info), 0);
    // Only the owner bits may be set, and all three of them; group and others get nothing.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SimulatorProcess, AnswersQueriesWithItsData) {
    SimProcess sim(
        inFolder({"--mmsi", "200000000", "--callsign", "JA,1", "--name", "SEA BIRD", "--a", "100",
                  "--b", "20", "--c", "5", "--d", "6", "--shiptype", "30"}));
    SerialEnd port(sim.linkPath());
    // All three queries go out in one write, and the replies must come back in the same order, one
    // per line.
    port.send(smmQuery + ssdQuery + vsdQuery);
    EXPECT_EQ(port.readLine(), "$AISMM,0,0,200000000*45\r\n");
    // The comma in the callsign goes out as ^2C. Both texts are padded with @ to fixed widths: 7
    // for the callsign (JA,1 is 4 characters plus 3 @) and 20 for the name (SEA BIRD is 8 plus 12
    // @).
    EXPECT_EQ(port.readLine(), "$AISSD,JA^2C1@@@,SEA BIRD@@@@@@@@@@@@,100,20,5,6,0,AI*7B\r\n");
    EXPECT_EQ(port.readLine(), "$AIVSD,30,,,,,,,,*66\r\n");
}

TEST_F(SimulatorProcess, KeepsAnsweringWhenPortIsClosedAndReopened) {
    SimProcess sim(inFolder({}));
    // Each pass opens a new SerialEnd and closes it at the end of the loop body, so the simulator
    // sees three separate openings.
    for (int opening = 0; opening < 3; ++opening) {
        SerialEnd port(sim.linkPath());
        port.send(smmQuery);
        EXPECT_EQ(port.readLine(), noMmsiReply) << "opening " << opening;
    }
}

// The program closes and reopens the port during a connect; a reply that goes out meanwhile
// must wait for the next opening.
TEST_F(SimulatorProcess, ReplySentWhilePortIsClosedAwaitsNextOpening) {
    SimProcess sim(inFolder({"--reply-delay", "200"}));
    // The temporary SerialEnd closes right after sending. With a 200 ms reply delay the reply is
    // produced while no one has the port open, and it must reach the next opening.
    SerialEnd(sim.linkPath()).send(smmQuery);
    SerialEnd port(sim.linkPath());
    EXPECT_EQ(port.readLine(), noMmsiReply);
}

// With no port open the master must not report a hang-up, or the loop would spin. The bound
// is on processor time, which a slow machine does not inflate.
TEST_F(SimulatorProcess, IdlesWhileNoPortIsOpen) {
    SimProcess sim(inFolder({}));
    SerialEnd(sim.linkPath()).send(smmQuery);
    // Sampled after a client has come and gone, so the idle period measured is the one with no
    // port open.
    const long ticksBefore = sim.cpuTicks();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Less than a tenth of a second of processor time per second of wall time; with 100 ticks per
    // second the bound is 10 ticks.
    EXPECT_LT(sim.cpuTicks() - ticksBefore, sysconf(_SC_CLK_TCK) / 10);
}

TEST_F(SimulatorProcess, StoresWrittenDataAndReadsItBack) {
    SimProcess sim(inFolder({"--state", file("state")}));
    SerialEnd port(sim.linkPath());
    // Two writes and two read-backs in one send; the read-backs show the writes only if the
    // simulator handles lines in order.
    port.send("$U0SSD,AB^2A1,NEW^2CNAME,120,30,8,9,,AI*73\r\n$U0VSD,52,,,,,,,,*0F\r\n" + ssdQuery +
              vsdQuery);
    // The empty field before AI in the write comes back as 0.
    EXPECT_EQ(port.readLine(), "$AISSD,AB^2A1@@@,NEW^2CNAME@@@@@@@@@@@@,120,30,8,9,0,AI*6E\r\n");
    EXPECT_EQ(port.readLine(), "$AIVSD,52,,,,,,,,*62\r\n");
    // The state file holds texts unescaped: AB^2A1 is stored as AB*1 and NEW^2CNAME as NEW,NAME.
    // The mmsi stays all zeros because none was set.
    EXPECT_EQ(readFile("state"), "mmsi=000000000\ncallsign=AB*1\nname=NEW,NAME\n"
                                 "a=120\nb=30\nc=8\nd=9\nshiptype=52\n");
}

TEST_F(SimulatorProcess, TakesFirstMmsiOnlyAndReportsTheRefusal) {
    SimProcess sim(inFolder({"--state", file("state")}));
    SerialEnd port(sim.linkPath());
    port.send("$PSMT,0,0,0,0,set_mmsi 200000000,0*1F\r\n"
              "$PSMT,0,0,0,0,set_mmsi 300000000,0*1E\r\n" +
              smmQuery);
    // Only the first set_mmsi takes effect; the second leaves the stored value as it was.
    EXPECT_EQ(port.readLine(), "$AISMM,0,0,200000000*45\r\n");
    EXPECT_TRUE(readFile("state").startsWith("mmsi=200000000\n"));
    // Standard error is read only after the process has ended, so everything it wrote has been
    // collected.
    sim.sendSignal(SIGTERM);
    ASSERT_TRUE(sim.exitsCleanly());
    EXPECT_EQ(sim.standardError(), "mmsi refused: $PSMT,0,0,0,0,set_mmsi 300000000,0*1E\n");
}

TEST_F(SimulatorProcess, ReportsBadChecksumAndIgnoresTheSentence) {
    SimProcess sim(inFolder({}));
    SerialEnd port(sim.linkPath());
    // The bad sentence is skipped, and the valid query right after it must still be answered.
    port.send("$U0AIQ,SMM*42\r\n" + smmQuery);
    EXPECT_EQ(port.readLine(), noMmsiReply);
    sim.sendSignal(SIGTERM);
    ASSERT_TRUE(sim.exitsCleanly());
    EXPECT_EQ(sim.standardError(), "bad checksum: $U0AIQ,SMM*42\n");
}

TEST_F(SimulatorProcess, IgnoresStartUpConfigurationSilently) {
    SimProcess sim(inFolder({}));
    SerialEnd port(sim.linkPath());
    // These configuration sentences get neither a reply nor a diagnostic; the only line read back
    // answers the trailing query.
    port.send("$PSMT,0,0,0,0,nmeabaud 38400^2C19200,0*35\r\n$PSMT,0,0,0,1,setgnssmode 3,1*51\r\n"
              "$PSMT,0,0,0,0,gpsfilt_nv 59,2*30\r\n$PSMT,012,,,(--MolEt--)*57\r\n"
              "$PSMT,TRG,02,00*75\r\n" +
              smmQuery);
    EXPECT_EQ(port.readLine(), noMmsiReply);
    sim.sendSignal(SIGTERM);
    ASSERT_TRUE(sim.exitsCleanly());
    EXPECT_EQ(sim.standardError(), "");
}

TEST_F(SimulatorProcess, HangsUpAfterGivenSentenceCount) {
    // The first query is answered. After the second sentence the simulator hangs up, exits with
    // code 0 and removes its link.
    SimProcess sim(inFolder({"--hangup-after", "2"}));
    SerialEnd port(sim.linkPath());
    port.send(smmQuery);
    EXPECT_EQ(port.readLine(), noMmsiReply);
    port.send(smmQuery);
    EXPECT_TRUE(port.seesHangUp());
    EXPECT_TRUE(sim.exitsCleanly());
    EXPECT_FALSE(QFileInfo(sim.linkPath()).isSymLink());
}

class TerminationSignal : public SimulatorProcess, public testing::WithParamInterface<int> {};

TEST_P(TerminationSignal, RemovesLinkAndExitsCleanly) {
    SimProcess sim(inFolder({}));
    // The port is still open when the signal arrives, so cleanup must work with a client
    // connected.
    SerialEnd port(sim.linkPath());
    sim.sendSignal(GetParam());
    EXPECT_TRUE(sim.exitsCleanly());
    EXPECT_FALSE(QFileInfo(sim.linkPath()).isSymLink());
}

// Test names come from sigabbrev_np, which gives the signal name without its SIG prefix, such as
// INT.
INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(SimulatorProcess, TranscriptHoldsExactlyTheBytesSent) {
    SimProcess sim(inFolder({"--transcript", file("transcript")}));
    // Five bytes: LF, NUL, 0xFF, x and CR. They are built with an explicit length so the NUL is
    // kept.
    const std::string noise("\n\0\xFFx\r", 5);
    {
        // This first opening closes at the end of the block with the query only half sent; the
        // simulator must keep the partial line across the reopening.
        SerialEnd port(sim.linkPath());
        port.send(noise);
        port.send("$U0AI");
    }
    SerialEnd port(sim.linkPath());
    port.send("Q,SMM*43\r\n");
    EXPECT_EQ(port.readLine(), noMmsiReply);
    QFile transcript(file("transcript"));
    ASSERT_TRUE(transcript.open(QIODevice::ReadOnly));
    // The transcript holds every byte received, noise included, with nothing marking where the
    // port was closed and reopened.
    EXPECT_EQ(transcript.readAll().toStdString(), noise + smmQuery);
}

TEST_F(SimulatorProcess, SecondSimulatorTakesNextNumber) {
    SimProcess first(inFolder({}));
    SimProcess second(inFolder({}));
    EXPECT_EQ(first.linkName(), "ttySIM0");
    EXPECT_EQ(second.linkName(), "ttySIM1");
    // The first simulator still holds ttySIM0 here, so the second must answer on its own link.
    SerialEnd port(second.linkPath());
    port.send(smmQuery);
    EXPECT_EQ(port.readLine(), noMmsiReply);
}

// Another unit's lock on ttySIM1, held by this test.
class HeldLock {
public:
    // Creates the lock file with owner-only permissions if needed; fd_ is -1 if open fails, and
    // held() then reports false.
    explicit HeldLock(const QString& path)
        : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~HeldLock() { ::close(fd_); }
    // Takes the exclusive lock without blocking on each call. Repeated calls on the same
    // descriptor succeed, and the lock lasts until the destructor closes it.
    bool held() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd_;
};

// Whether some process holds the flock on the file.
bool LockHeld(const QString& path) {
    // A missing lock file counts as not held.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A non-blocking shared lock fails only while someone holds an exclusive one. If it succeeds,
    // closing the descriptor drops it again.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

TEST_F(SimulatorProcess, ReplacesALinkWhoseLockIsFreeButKeepsOneWhoseLockIsHeld) {
    // Two leftover links are set up before any simulator runs. ttySIM0 points at a file that does
    // not exist and has no lock holder. ttySIM1 points at /dev/null, and this test holds its lock.
    QDir().mkpath(folder());
    QFile::link(file("vanished"), folder() + "/ttySIM0");
    QFile::link("/dev/null", folder() + "/ttySIM1");
    const HeldLock other(folder() + "/ttySIM1.lock");
    ASSERT_TRUE(other.held());
    {
        // The simulator takes over ttySIM0, whose lock is free, and repoints it at its own device.
        // The next simulator skips the held ttySIM1 and takes ttySIM2.
        SimProcess left(inFolder({}));
        EXPECT_EQ(left.linkName(), "ttySIM0");
        EXPECT_EQ(QFileInfo(left.linkPath()).symLinkTarget(), left.device());
        SimProcess next(inFolder({}));
        EXPECT_EQ(next.linkName(), "ttySIM2");
    }
    // After both simulators exit, the link whose lock was held is untouched.
    EXPECT_EQ(QFileInfo(folder() + "/ttySIM1").symLinkTarget(), "/dev/null");
}

TEST_F(SimulatorProcess, HoldsTheLockBesideItsLinkWhileItRuns) {
    auto sim = std::make_unique<SimProcess>(inFolder({}));
    const QString lock = sim->linkPath() + ".lock";
    EXPECT_TRUE(LockHeld(lock));
    sim->sendSignal(SIGTERM);
    EXPECT_TRUE(sim->exitsCleanly());
    // On a clean exit the lock file goes too, not only the link. The listing includes system
    // entries, so nothing left in the folder escapes the check.
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
}

// SIGKILL gives the unit no chance to clean up: its link stays, but the kernel frees its lock.
TEST_F(SimulatorProcess, AKilledUnitLeavesItsLockFree) {
    SimProcess sim(inFolder({}));
    sim.sendSignal(SIGKILL);
    // The result is ignored: a process killed by SIGKILL does not exit normally, and the call only
    // waits for it to end.
    sim.exitsCleanly();
    EXPECT_TRUE(QFileInfo(sim.linkPath()).isSymLink());
    // The kernel drops a flock when the holder's descriptors close, so the lock file remains but
    // is free.
    EXPECT_FALSE(LockHeld(sim.linkPath() + ".lock"));
    // Because the old lock is free, the new simulator reuses ttySIM0 and points the leftover link
    // at its own device.
    SimProcess next(inFolder({}));
    EXPECT_EQ(next.linkName(), "ttySIM0");
    EXPECT_EQ(QFileInfo(next.linkPath()).symLinkTarget(), next.device());
}

// The port's end is opened by the unit's peer alone: no one else holds the pseudo-terminal.
TEST_F(SimulatorProcess, HoldsOnlyTheMasterSide) {
    SimProcess sim(inFolder({}));
    // Every open descriptor of the simulator is listed through /proc, and none may point at the
    // device it announced.
    const QString fds = QString("/proc/%1/fd").arg(sim.processId());
    for (const QFileInfo& fd :
         QDir(fds).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        EXPECT_NE(fd.symLinkTarget(), sim.device());
}

// Each case differs from the default 38400 baud 8N1 without flow control in one setting, applied
// to the test's side of the port.
struct LineCase {
    const char* title;
    speed_t speed;
    tcflag_t controlFlags; // added to c_cflag
};

class WrongLineSettings : public SimulatorProcess, public testing::WithParamInterface<LineCase> {};

// A pseudo-terminal drops the parity bit PARENB and keeps PARODD, so odd parity is the kind
// the unit can see on it; on a real line even parity would garble the bytes just as well.
TEST_P(WrongLineSettings, AreNotUnderstood) {
    SimProcess sim(inFolder({"--transcript", file("transcript")}));
    SerialEnd port(sim.linkPath(), GetParam().speed, GetParam().controlFlags);
    port.send(smmQuery);
    // Waits 300 ms for any byte; no reply may come.
    EXPECT_TRUE(port.readAtLeast(1, 300).empty());
    // Bytes received with the wrong settings must not be written to the transcript.
    EXPECT_TRUE(readFile("transcript").isEmpty());
    sim.sendSignal(SIGTERM);
    EXPECT_TRUE(sim.exitsCleanly());
    // The count is the 15 bytes of smmQuery: 13 characters plus CR LF.
    EXPECT_TRUE(sim.standardError().contains("garbled: 15 bytes"));
}

INSTANTIATE_TEST_SUITE_P(Line, WrongLineSettings,
                         testing::Values(LineCase{"At9600Baud", B9600, 0},
                                         LineCase{"WithOddParity", B38400, PARENB | PARODD},
                                         LineCase{"WithTwoStopBits", B38400, CSTOPB},
                                         LineCase{"WithHardwareFlowControl", B38400, CRTSCTS}),
                         [](const auto& info) { return info.param.title; });

TEST_F(SimulatorProcess, DefaultFolderFollowsRuntimeDirectory) {
    // The runtime directory gets owner-only permissions before the simulator starts.
    const QString runtime = file("runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    // No --folder is given, so the link path is built from XDG_RUNTIME_DIR plus a fixed subfolder.
    SimProcess sim({}, environment);
    EXPECT_EQ(sim.linkPath(), runtime + "/quorvane-sim/ttySIM0");
}

TEST_F(SimulatorProcess, GarbageModeAnswersWithNulAndHighBytes) {
    SimProcess sim(inFolder({"--garbage"}));
    SerialEnd port(sim.linkPath());
    port.send(smmQuery);
    // Reads at least 8 bytes, then looks for a NUL and a byte above 127 among them.
    const std::string bytes = port.readAtLeast(8);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_NE(bytes.find('\0'), std::string::npos);
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(),
                            [](char c) { return static_cast<unsigned char>(c) > 127; }));
}

struct ShapingCase {
    const char* title;
    QStringList arguments;
    std::chrono::milliseconds atLeast;
    // The count includes the line's CR LF, so the line holds leading - 2 filler characters; it
    // must be 0 or at least 2.
    std::size_t leadingBytes = 0; // sent on one line before the query
};

class ReplyShaping : public SimulatorProcess, public testing::WithParamInterface<ShapingCase> {};

// Only lower bounds are checked: a slow machine can make replies later, never earlier.
TEST_P(ReplyShaping, DeliversWholeReplyNoEarlierThanShapingAllows) {
    SimProcess sim(inFolder(GetParam().arguments));
    SerialEnd port(sim.linkPath());
    const auto start = std::chrono::steady_clock::now();
    const std::size_t leading = GetParam().leadingBytes;
    // With 3000 leading bytes the program sends 2998 x characters, CR LF, then the 15-byte query.
    port.send(leading ? std::string(leading - 2, 'x') + "\r\n" + smmQuery : smmQuery);
    EXPECT_EQ(port.readLine(), noMmsiReply);
    EXPECT_GE(std::chrono::steady_clock::now() - start, GetParam().atLeast);
}

// The 25-byte reply takes about 208 ms at 1200 baud; split into 5 pieces 10 ms apart, 40 ms.
// Paced, the unit takes the 3,000 bytes before the query as a line of 38400 baud
// carries them, 10 bits each: about 781 ms.
INSTANTIATE_TEST_SUITE_P(
    Options, ReplyShaping,
    testing::Values(
        ShapingCase{"ReplyDelay", {"--reply-delay", "300"}, std::chrono::milliseconds(300)},
        ShapingCase{"Baud", {"--baud", "1200"}, std::chrono::milliseconds(180)},
        ShapingCase{"SplitReplies", {"--split-replies"}, std::chrono::milliseconds(35)},
        ShapingCase{"PaceTakesTheProgramsBytesAtLineSpeed",
                    {"--pace"},
                    std::chrono::milliseconds(770),
                    3000}),
    [](const auto& info) { return info.param.title; });

} // namespace
