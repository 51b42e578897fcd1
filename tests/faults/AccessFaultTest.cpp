#include "codec/SequenceCounter.h"
#include "link/SimulatedUnits.h"
#include "platform/LineAccess.h"
#include "platform/SerialComPort.h"
#include "platform/SystemRoot.h"
#include "platform/TComPort.h"
#include "tests/faults/FaultWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// The line is the operator's alone: Connect refuses a device that another process
// uses, and while the window holds the line no well-behaved program can take it.

namespace {

const QString Busy = QStringLiteral("Unable to open com port (Error: 16)");

QString Named(const char* process, qint64 pid) {
    return QStringLiteral("%1 (PID %2)").arg(QLatin1String(process)).arg(pid);
}

// A program started beside the test; its input ends when it goes.
class Program {
public:
    Program(const QString& path, const QStringList& arguments) {
        process_.start(path, arguments);
        process_.waitForStarted(10000);
    }
    ~Program() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(10000);
    }
    // Its first line of output.
    QByteArray FirstLine() {
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        return process_.readLine();
    }
    QByteArray AllOutput() {
        process_.closeWriteChannel();
        process_.waitForFinished(10000);
        return process_.readAll();
    }
    qint64 Pid() const { return process_.processId(); }

private:
    QProcess process_;
};

// The lock folders /var/lock and /run/lock of a system tree of the test's own.
class LockFolders {
public:
    LockFolders() {
        QDir().mkpath(root_.filePath(QStringLiteral("var/lock")));
        QDir().mkpath(root_.filePath(QStringLiteral("run/lock")));
        SetSystemRoot(root_.path());
    }
    ~LockFolders() { SetSystemRoot(QString()); }

    // The UUCP lock file of a device, naming `pid` in ASCII (ten characters and a
    // newline) or as a binary int.
    QString Write(const char* folder, const QString& device, int pid, bool binary) const {
        const QString path = root_.filePath(QLatin1String(folder) + QStringLiteral("/LCK..") +
                                            device.mid(5).replace(u'/', u'_'));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        if (binary)
            file.write(reinterpret_cast<const char*>(&pid), sizeof pid);
        else
            file.write(QByteArray::number(pid).rightJustified(10, ' ') + '\n');
        return path;
    }

private:
    QTemporaryDir root_;
};

qint64 EndedPid() {
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished(10000);
    return ended.processId() != 0 ? ended.processId() : 999999;
}

// --- Another program holds the line: the window refuses it, naming the holder. ---

struct LiveHolder {
    const char* name;
    const char* way;    // how line_holder holds the device; empty: by a lock file alone
    const char* folder; // the lock file's folder
    bool binary;        // the lock file holds the PID as a binary int
};

class LiveHolderFault : public ::testing::TestWithParam<LiveHolder> {
protected:
    FaultWindow w;
    LockFolders locks;
};

TEST_P(LiveHolderFault, ConnectIsRefusedWithTheHolderNamedAndNothingSent) {
    const LiveHolder& holder = GetParam();
    const bool lockFileOnly = *holder.way == '\0';
    Program program(lockFileOnly ? QStringLiteral("sleep") : QStringLiteral(QUORVANE_LINE_HOLDER),
                    lockFileOnly ? QStringList{QStringLiteral("60")}
                                 : QStringList{QLatin1String(holder.way), w.device});
    QString lockFile;
    if (lockFileOnly) {
        lockFile = locks.Write(holder.folder, w.device, int(program.Pid()), holder.binary);
    } else {
        ASSERT_EQ(program.FirstLine(), "held\n");
    }

    w.form.Button1->click();
    const char* name = lockFileOnly ? "sleep" : "fault_line_hold";
    EXPECT_EQ(w.errors, QStringList{Busy + u'\n' + Named(name, program.Pid())});
    EXPECT_EQ(w.form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(w.form.ComPort1->Connected());
    EXPECT_TRUE(w.SetAndReadEnabled().isEmpty());
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(w.peer->Received().isEmpty());
    if (lockFileOnly) {
        EXPECT_TRUE(QFile::exists(lockFile));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Holders, LiveHolderFault,
    ::testing::Values(LiveHolder{"PlainOpen", "open", "", false},
                      LiveHolder{"Flock", "flock", "", false},
                      LiveHolder{"Exclusive", "exclusive", "", false},
                      LiveHolder{"AsciiLockFileInVarLock", "", "var/lock", false},
                      LiveHolder{"BinaryLockFileInRunLock", "", "run/lock", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A lock file whose process has ended: it goes, and the connect proceeds. ---

class DeadLockFileFault : public ::testing::TestWithParam<bool> {
protected:
    FaultWindow w;
    LockFolders locks;
};

TEST_P(DeadLockFileFault, IsRemovedAndTheConnectProceeds) {
    const QString lockFile = locks.Write("var/lock", w.device, int(EndedPid()), GetParam());
    const int first = SqId;
    ASSERT_TRUE(w.Connect()) << w.errors.join(u'|').toStdString();
    EXPECT_TRUE(w.errors.isEmpty());
    EXPECT_EQ(w.peer->Received(), ConnectTraffic(first));
    EXPECT_EQ(w.SetAndReadEnabled().size(), 3);
    EXPECT_FALSE(QFile::exists(lockFile));
}

INSTANTIATE_TEST_SUITE_P(Formats, DeadLockFileFault, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Binary" : "Ascii"; });

// --- Two Quorvanes on one line. ---

TEST(SecondWindowFault, IsRefusedWhileTheFirstIsConnected) {
    FaultWindow w;
    const int first = SqId;
    ASSERT_TRUE(w.Connect());
    TForm1 second(CreateSerialComPort(SimulatedUnitDevice));
    second.GetSerialPort();
    second.ComboBox1->setCurrentIndex(second.ComboBox1->findText(UnitItem));
    second.Button1->click();
    EXPECT_EQ(w.errors, QStringList{Busy + u'\n' + Named("fault_tests", ::getpid())});
    EXPECT_EQ(second.Button1->text(), QStringLiteral("Connect"));
    EXPECT_EQ(w.peer->Received(), ConnectTraffic(first));

    w.form.Button1->click();
    w.errors.clear();
    const int next = SqId;
    second.Button1->click();
    ASSERT_TRUE(
        w.peer->WaitForReceived(ConnectTraffic(first).size() + ConnectTraffic(next).size()));
    EXPECT_TRUE(w.errors.isEmpty());
    EXPECT_EQ(second.Button1->text(), QStringLiteral("Disconnect"));
}

TEST(SecondProgramFault, IsRefusedWhileTheWindowIsConnectedAndNamesIt) {
    FaultWindow w;
    ASSERT_TRUE(w.Connect());
    Program other(QStringLiteral(QUORVANE_PORT_HOLDER), {QStringLiteral("ttySIM0")});
    EXPECT_EQ(other.AllOutput(),
              "failed: " + (Busy + u'\n' + Named("fault_tests", ::getpid())).toUtf8() + '\n');
}

// --- While connected the window holds a lock file, an flock and TIOCEXCL; it gives up
// all three when it disconnects and when it ends. ---

bool LockFileNamesUs(const QString& device) {
    QFile lock(QStringLiteral("/var/lock/LCK..") + device.mid(5).replace(u'/', u'_'));
    return lock.open(QIODevice::ReadOnly) &&
           lock.readLine().trimmed() == QByteArray::number(::getpid());
}

bool Exclusive(int fd) {
    int exclusive = 0;
    return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

class HeldLineFault : public ::testing::TestWithParam<bool> {};

TEST_P(HeldLineFault, HoldsLockFileFlockAndExclusivenessUntilItLetsGo) {
    const bool byClosingTheProgram = GetParam();
    FaultWindow w;
    ASSERT_TRUE(w.Connect());
    const int fd = ::open(QFile::encodeName(w.device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0); // root passes TIOCEXCL
    EXPECT_TRUE(LockFileNamesUs(w.device));
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(Exclusive(fd));

    if (byClosingTheProgram)
        w.Destroy();
    else
        w.form.Button1->click();
    EXPECT_FALSE(LockFileNamesUs(w.device));
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(Exclusive(fd));
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Release, HeldLineFault, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AtExit" : "AtDisconnect"; });

// --- The single checks, each against a holder that the others do not see. ---

TEST(LineCheckFault, FindsTheHolderOfAnFlock) {
    PtyPeer peer;
    Program holder(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("flock"), peer.DevicePath()});
    ASSERT_EQ(holder.FirstLine(), "held\n");
    const int fd = ::open(QFile::encodeName(peer.DevicePath()).constData(), O_RDWR | O_NOCTTY);
    EXPECT_EQ(TakeFlock(fd), std::optional<pid_t>(holder.Pid()));
    ::close(fd);
}

TEST(LineCheckFault, FindsAnotherProcessWithTheDeviceOpenButNotAPeerOnTheMaster) {
    PtyPeer peer;
    struct stat device {};
    ASSERT_EQ(::stat(QFile::encodeName(peer.DevicePath()).constData(), &device), 0);
    EXPECT_EQ(OtherProcessWithDeviceOpen(device.st_rdev), std::nullopt);
    Program holder(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("open"), peer.DevicePath()});
    ASSERT_EQ(holder.FirstLine(), "held\n");
    EXPECT_EQ(OtherProcessWithDeviceOpen(device.st_rdev), std::optional<pid_t>(holder.Pid()));
}

// On a pseudo-terminal TIOCEXCL outlives the descriptor that set it; a program that
// ended without clearing it leaves the line exclusive, with no one to name.
TEST(LineCheckFault, SeesTIOCEXCLAsRootWhereTheKernelWouldLetTheOpenPass) {
    ASSERT_EQ(::geteuid(), 0u) << "this case is root's";
    PtyPeer peer;
    const QByteArray device = QFile::encodeName(peer.DevicePath());
    const int setter = ::open(device.constData(), O_RDWR | O_NOCTTY);
    ASSERT_EQ(::ioctl(setter, TIOCEXCL), 0);
    ::close(setter);
    const std::unique_ptr<TComPort> port = CreateSerialComPort(SimulatedUnitDevice);
    TComPortSettings settings;
    settings.Port = peer.DevicePath();
    port->SetSettings(settings);
    QString message;
    try {
        port->Open();
    } catch (const EComPort& error) {
        message = error.Message();
    }
    EXPECT_EQ(message, Busy);
    EXPECT_FALSE(port->Connected());
}

// --- An ordinary user: the kernel refuses what TIOCEXCL or the device's group forbid. ---

QByteArray OpenAsNobody(const QString& device) {
    Program probe(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                   QStringLiteral("--clear-groups"), QStringLiteral(QUORVANE_PORT_HOLDER), device});
    return probe.AllOutput();
}

class OrdinaryUserFault : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as the user nobody";
    }
};

TEST_F(OrdinaryUserFault, IsRefusedALineMadeExclusiveByAnother) {
    PtyPeer peer;
    ::chmod(QFile::encodeName(peer.DevicePath()).constData(), 0666);
    Program holder(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("exclusive"), peer.DevicePath()});
    ASSERT_EQ(holder.FirstLine(), "held\n");
    // nobody may not look into root's open files: the holder stays unnamed.
    EXPECT_EQ(OpenAsNobody(peer.DevicePath()), "failed: " + Busy.toUtf8() + '\n');
    EXPECT_TRUE(peer.Received().isEmpty());
}

TEST_F(OrdinaryUserFault, IsToldWhichGroupMayOpenThePort) {
    PtyPeer peer;
    const QByteArray device = QFile::encodeName(peer.DevicePath());
    ASSERT_EQ(::chmod(device.constData(), 0660), 0);
    // tty on Debian's devpts, root where devpts is mounted without a group
    const QString group = QFileInfo(peer.DevicePath()).group();
    EXPECT_EQ(OpenAsNobody(peer.DevicePath()),
              "failed: Unable to open com port (Error: 13)\nOnly members of the group " +
                  group.toUtf8() + " may open this port.\n");
}

} // namespace
