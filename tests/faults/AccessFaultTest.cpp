#include "codec/LineState.h"
#include "link/SimulatedUnits.h"
#include "platform/LineAccess.h"
#include "platform/LineUsers.h"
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
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// The line is the operator's alone: Connect refuses a device that another process
// uses, and while the window holds the line no well-behaved program can take it.

namespace {

const QString Busy = QStringLiteral("Unable to open com port (Error: 16)");
const QString HeldExclusively = QStringLiteral(
    "A program of another user holds this port exclusively, or one that has ended left it so.");
const QString LeftExclusive =
    QStringLiteral("A program that has ended left this port in exclusive use. Restart the "
                   "simulated unit, or unplug the adapter and plug it in again.");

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

enum class LockFormat { Ascii, AsciiWithoutNewline, Binary };

// The lock folders /var/lock and /run/lock, and the links of /dev/serial, of a system
// tree of the test's own, which other users may enter as they may the real one.
class LockFolders {
public:
    LockFolders() {
        for (const char* folder :
             {"var/lock", "run/lock", "dev/serial/by-id", "dev/serial/by-path"})
            QDir().mkpath(root_.filePath(QLatin1String(folder)));
        for (const char* folder : {"", "var", "run", "dev", "dev/serial"})
            ::chmod(QFile::encodeName(root_.filePath(QLatin1String(folder))).constData(), 0755);
        for (const char* folder : {"var/lock", "run/lock"})
            ::chmod(QFile::encodeName(root_.filePath(QLatin1String(folder))).constData(), 01777);
        SetSystemRoot(root_.path());
    }
    ~LockFolders() { SetSystemRoot(QString()); }

    QString Root() const { return root_.path(); }

    // A UUCP lock file, naming `pid` in ASCII (ten characters and a newline, or the
    // bare digits as `printf 8325 >` writes them) or as a binary int.
    QString Write(const char* folder, const QString& name, int pid, LockFormat format) const {
        const QString path = root_.filePath(QLatin1String(folder) + u'/' + name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        if (format == LockFormat::Binary)
            file.write(reinterpret_cast<const char*>(&pid), sizeof pid);
        else if (format == LockFormat::AsciiWithoutNewline)
            file.write(QByteArray::number(pid));
        else
            file.write(QByteArray::number(pid).rightJustified(10, ' ') + '\n');
        return path;
    }

    // A link of /dev/serial, as udev makes them.
    void Link(const char* folder, const QString& name, const QString& target) const {
        QFile::link(target, root_.filePath(QLatin1String(folder) + u'/' + name));
    }

private:
    QTemporaryDir root_;
};

// The name Qt and most programs give a device's lock file: LCK.. and the path below /dev/.
QString DeviceLockName(const QString& device) {
    return QStringLiteral("LCK..") + device.mid(5).replace(u'/', u'_');
}

qint64 EndedPid() {
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished(10000);
    return ended.processId() != 0 ? ended.processId() : 999999;
}

// --- Another program holds the line: the window refuses it, naming the holder. ---

// Under which name a lock file stands for the device.
enum class LockName { Device, LinkInDev, ByIdLink, ByPathLink, DeviceNumber };

struct LiveHolder {
    const char* name;
    const char* way;     // how line_holder holds the device; empty: by a lock file alone, of cat
    const char* process; // the name the holder gives itself; empty: its program's
    const char* shown;   // the holder's name as the operator reads it
    const char* folder;  // the lock file's folder
    LockFormat format;
    LockName lockName;
};

// The lock file's name, as the program that made it names it.
QString LockNameFor(const LockFolders& locks, const QString& device, LockName lockName) {
    struct stat info {};
    ::stat(QFile::encodeName(device).constData(), &info);
    switch (lockName) {
    case LockName::LinkInDev: // sudo minicom -D /dev/gps0, a link of gpsd's udev rules
        locks.Link("dev", QStringLiteral("gps0"), device.mid(5));
        return QStringLiteral("LCK..gps0");
    case LockName::ByIdLink: // minicom -D /dev/serial/by-id/...: the link's own name
        locks.Link("dev/serial/by-id", QStringLiteral("usb-Quorvane_Test_Unit_0001-if00-port0"),
                   QStringLiteral("../../") + device.mid(5));
        return QStringLiteral("LCK..usb-Quorvane_Test_Unit_0001-if00-port0");
    case LockName::ByPathLink: // Qt on /dev/serial/by-path/...: the path below /dev
        locks.Link("dev/serial/by-path", QStringLiteral("pci-0000:00:14.0-usb-0:2:1.0-port0"),
                   device);
        return QStringLiteral("LCK..serial_by-path_pci-0000:00:14.0-usb-0:2:1.0-port0");
    case LockName::DeviceNumber: // lockdev: major and minor, three digits each
        return QString::asprintf("LCK.%03u.%03u", major(info.st_rdev), minor(info.st_rdev));
    case LockName::Device:
        break;
    }
    return DeviceLockName(device);
}

class LiveHolderFault : public ::testing::TestWithParam<LiveHolder> {
protected:
    FaultWindow w;
    LockFolders locks;
};

TEST_P(LiveHolderFault, ConnectIsRefusedWithTheHolderNamedAndNothingSent) {
    const LiveHolder& holder = GetParam();
    const bool lockFileOnly = *holder.way == '\0';
    QStringList arguments{QLatin1String(holder.way), w.device};
    if (*holder.process != '\0')
        arguments << QLatin1String(holder.process);
    // cat: a live process that ends with its input
    Program program(lockFileOnly ? QStringLiteral("cat") : QStringLiteral(QUORVANE_LINE_HOLDER),
                    lockFileOnly ? QStringList{} : arguments);
    QString lockFile;
    if (lockFileOnly) {
        lockFile = locks.Write(holder.folder, LockNameFor(locks, w.device, holder.lockName),
                               int(program.Pid()), holder.format);
    } else {
        ASSERT_EQ(program.FirstLine(), "held\n");
    }

    w.form.Button1->click();
    EXPECT_EQ(w.errors, QStringList{Busy + u'\n' + Named(holder.shown, program.Pid())});
    EXPECT_EQ(w.form.Button1->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(w.form.ComPort1->Connected());
    EXPECT_TRUE(w.SetAndReadEnabled().isEmpty());
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(w.peer->Received().isEmpty());
    if (lockFileOnly) {
        EXPECT_TRUE(QFile::exists(lockFile));
    }
}

constexpr auto Ascii = LockFormat::Ascii;
constexpr auto ByDevice = LockName::Device;

INSTANTIATE_TEST_SUITE_P(
    Holders, LiveHolderFault,
    ::testing::Values(
        LiveHolder{"PlainOpen", "open", "", "fault_line_hold", "", Ascii, ByDevice},
        LiveHolder{"Flock", "flock", "", "fault_line_hold", "", Ascii, ByDevice},
        LiveHolder{"SharedFlock", "shared-flock", "", "fault_line_hold", "", Ascii, ByDevice},
        LiveHolder{"Exclusive", "exclusive", "", "fault_line_hold", "", Ascii, ByDevice},
        LiveHolder{"ControlCharactersInItsName", "open", "pico\tcom\n\x1b\x7f", "picocom", "",
                   Ascii, ByDevice},
        LiveHolder{"AsciiLockFileInVarLock", "", "", "cat", "var/lock", Ascii, ByDevice},
        LiveHolder{"BinaryLockFileInRunLock", "", "", "cat", "run/lock", LockFormat::Binary,
                   ByDevice},
        LiveHolder{"AsciiLockFileWithoutNewline", "", "", "cat", "var/lock",
                   LockFormat::AsciiWithoutNewline, ByDevice},
        LiveHolder{"LockFileOfALinkInDev", "", "", "cat", "run/lock", Ascii, LockName::LinkInDev},
        LiveHolder{"LockFileOfAByIdLink", "", "", "cat", "var/lock", Ascii, LockName::ByIdLink},
        LiveHolder{"LockFileOfAByPathLink", "", "", "cat", "run/lock", Ascii, LockName::ByPathLink},
        LiveHolder{"LockFileByDeviceNumber", "", "", "cat", "var/lock",
                   LockFormat::AsciiWithoutNewline, LockName::DeviceNumber}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A lock file whose process has ended: it goes, and the connect proceeds. ---

class DeadLockFileFault : public ::testing::TestWithParam<LockFormat> {
protected:
    FaultWindow w;
    LockFolders locks;
};

TEST_P(DeadLockFileFault, IsRemovedAndTheConnectProceeds) {
    const QString lockFile =
        locks.Write("var/lock", DeviceLockName(w.device), int(EndedPid()), GetParam());
    const int first = w.form.Line.SqId;
    ASSERT_TRUE(w.Connect()) << w.errors.join(u'|').toStdString();
    EXPECT_TRUE(w.errors.isEmpty());
    EXPECT_EQ(w.peer->Received(), ConnectTraffic(first));
    EXPECT_EQ(w.SetAndReadEnabled().size(), 3);
    EXPECT_FALSE(QFile::exists(lockFile));
}

std::string FormatName(const ::testing::TestParamInfo<LockFormat>& info) {
    switch (info.param) {
    case LockFormat::Binary:
        return "Binary";
    case LockFormat::AsciiWithoutNewline:
        return "AsciiWithoutNewline";
    case LockFormat::Ascii:
        break;
    }
    return "Ascii";
}

INSTANTIATE_TEST_SUITE_P(Formats, DeadLockFileFault,
                         ::testing::Values(LockFormat::Ascii, LockFormat::Binary,
                                           LockFormat::AsciiWithoutNewline),
                         FormatName);

// --- Two Quorvanes on one line. ---

TEST(SecondWindowFault, IsRefusedWhileTheFirstIsConnected) {
    FaultWindow w;
    const int first = w.form.Line.SqId;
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
    const int next = second.Line.SqId;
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
    const QByteArray path = QFile::encodeName(peer.DevicePath());
    struct stat device {};
    ASSERT_EQ(::stat(path.constData(), &device), 0);
    EXPECT_EQ(FindLineUsers(path, device).holder, std::nullopt);
    Program holder(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("open"), peer.DevicePath()});
    ASSERT_EQ(holder.FirstLine(), "held\n");
    EXPECT_EQ(FindLineUsers(path, device).holder, std::optional<pid_t>(holder.Pid()));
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
    EXPECT_EQ(message, Busy + u'\n' + LeftExclusive);
    EXPECT_FALSE(port->Connected());
}

// screen leaves the line exclusive when it ends: the window says so, and sends nothing.
// Root sees that no one holds it; an ordinary user cannot tell it from another user's hold.
TEST(LeftExclusiveFault, IsToldToTheOperatorAndNothingIsSent) {
    FaultWindow w;
    Program screen(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("exclusive-left"), w.device, QStringLiteral("screen")});
    ASSERT_EQ(screen.AllOutput(), "held\n");
    w.form.Button1->click();
    EXPECT_EQ(w.errors,
              QStringList{Busy + u'\n' + (::geteuid() == 0 ? LeftExclusive : HeldExclusively)});
    EXPECT_EQ(w.form.Button1->text(), QStringLiteral("Connect"));
    PumpUntil([] { return false; }, 100);
    EXPECT_TRUE(w.peer->Received().isEmpty());
}

// --- An ordinary user: the kernel refuses what TIOCEXCL or the device's group forbid,
// and the processes of other users cannot be looked into. ---

const QByteArray FirstQuery = "$U0AIQ,SMM*43\r\n";

// The port component as the user nobody, in `group` (none: its own alone), tries to
// open the device and send the first query; what it printed.
QByteArray OpenAsNobody(const QString& device, const QString& group = {},
                        const QString& systemRoot = {}) {
    QStringList arguments{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup")};
    arguments << (group.isEmpty() ? QStringLiteral("--clear-groups")
                                  : QStringLiteral("--groups=") + group);
    arguments << QStringLiteral(QUORVANE_PORT_HOLDER) << device << QString::fromLatin1(FirstQuery);
    if (!systemRoot.isEmpty())
        arguments << systemRoot;
    Program probe(QStringLiteral("setpriv"), arguments);
    return probe.AllOutput();
}

QByteArray Refused(int code, const QString& detail) {
    return "failed: Unable to open com port (Error: " + QByteArray::number(code) + ")" +
           (detail.isEmpty() ? QByteArray() : '\n' + detail.toUtf8()) + '\n';
}

// The device as Debian makes a serial adapter's: root:dialout, 0660.
void AsASerialAdapter(const QString& device) {
    const QByteArray path = QFile::encodeName(device);
    const group* dialout = ::getgrnam("dialout");
    ASSERT_NE(dialout, nullptr);
    ASSERT_EQ(::chown(path.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(path.constData(), 0660), 0);
}

class OrdinaryUserFault : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to act as the users nobody and daemon";
    }
};

TEST_F(OrdinaryUserFault, IsRefusedALineMadeExclusiveByAnother) {
    PtyPeer peer;
    AsASerialAdapter(peer.DevicePath());
    Program holder(QStringLiteral(QUORVANE_LINE_HOLDER),
                   {QStringLiteral("exclusive"), peer.DevicePath()});
    ASSERT_EQ(holder.FirstLine(), "held\n");
    // nobody may not look into root's open files: the holder stays unnamed.
    EXPECT_EQ(OpenAsNobody(peer.DevicePath(), QStringLiteral("dialout")),
              Refused(16, HeldExclusively));
    EXPECT_TRUE(peer.Received().isEmpty());
}

struct Permission {
    const char* name;
    const char* owner; // empty: root
    mode_t mode;
    const char* line; // %1: the device's group
};

class PermissionFault : public OrdinaryUserFault,
                        public ::testing::WithParamInterface<Permission> {};

TEST_P(PermissionFault, TellsWhoMayOpenThePort) {
    PtyPeer peer;
    const QByteArray device = QFile::encodeName(peer.DevicePath());
    if (*GetParam().owner != '\0') {
        const passwd* owner = ::getpwnam(GetParam().owner);
        ASSERT_NE(owner, nullptr);
        ASSERT_EQ(::chown(device.constData(), owner->pw_uid, gid_t(-1)), 0);
    }
    ASSERT_EQ(::chmod(device.constData(), GetParam().mode), 0);
    // tty on Debian's devpts, root where devpts is mounted without a group
    const QString group = QFileInfo(peer.DevicePath()).group();
    EXPECT_EQ(OpenAsNobody(peer.DevicePath()),
              Refused(13, QString::fromUtf8(GetParam().line).arg(group)));
    EXPECT_TRUE(peer.Received().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PermissionFault,
    ::testing::Values(Permission{"GroupMayOpen", "", 0660,
                                 "Only members of the group %1 may open this port."},
                      Permission{"OnlyRoot", "", 0600, "Only root may open this port."},
                      Permission{"OnlyItsUser", "daemon", 0600,
                                 "Only the user daemon and root may open this port."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Holders that the operator may not look into: named as ones that may use the port. ---

struct UnseenHolder {
    const char* name;
    const char* process; // the name it goes by
    bool asDaemonUser;   // runs as the user daemon in the group dialout, else as root
    const char* line;    // %1: its name and PID
};

class UnseenHolderFault : public OrdinaryUserFault,
                          public ::testing::WithParamInterface<UnseenHolder> {};

TEST_P(UnseenHolderFault, IsNamedWithWhatToDoAndNothingIsSent) {
    const UnseenHolder& unseen = GetParam();
    PtyPeer peer;
    AsASerialAdapter(peer.DevicePath());
    QStringList holder{QStringLiteral(QUORVANE_LINE_HOLDER), QStringLiteral("open"),
                       peer.DevicePath(), QLatin1String(unseen.process)};
    if (unseen.asDaemonUser)
        holder = QStringList{QStringLiteral("--reuid=daemon"), QStringLiteral("--regid=dialout"),
                             QStringLiteral("--clear-groups")} +
                 holder;
    Program program(unseen.asDaemonUser ? QStringLiteral("setpriv") : holder.takeFirst(), holder);
    ASSERT_EQ(program.FirstLine(), "held\n");
    EXPECT_EQ(
        OpenAsNobody(peer.DevicePath(), QStringLiteral("dialout")),
        Refused(16, QString::fromUtf8(unseen.line).arg(Named(unseen.process, program.Pid()))));
    EXPECT_TRUE(peer.Received().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Holders, UnseenHolderFault,
    ::testing::Values(
        UnseenHolder{
            "Gpsd", "gpsd", false,
            "%1 may be using this port. Stop it with: sudo systemctl stop gpsd.socket gpsd"},
        UnseenHolder{
            "GpsdAfterDroppingRoot", "gpsd", true,
            "%1 may be using this port. Stop it with: sudo systemctl stop gpsd.socket gpsd"},
        UnseenHolder{"ModemManager", "ModemManager", false,
                     "%1 may be using this port. Stop it with: sudo systemctl stop ModemManager"},
        UnseenHolder{
            "Brltty", "brltty", false,
            "%1 may be using this port. Stop it with: sudo systemctl stop brltty-udev brltty"},
        UnseenHolder{"AnotherUserInTheDevicesGroup", "picocom", true,
                     "%1 of the user daemon may be using this port. Close that program and "
                     "connect again."}),
    [](const auto& info) { return std::string(info.param.name); });

// The operator's own processes that hide their descriptors, as ssh-agent does, are no
// holders: the connect goes on and the unit gets its sentence.
TEST_F(OrdinaryUserFault, IsNotRefusedForItsOwnProcessThatHidesItsDescriptors) {
    PtyPeer peer;
    AsASerialAdapter(peer.DevicePath());
    Program agent(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                   QStringLiteral("--groups=dialout"), QStringLiteral(QUORVANE_LINE_HOLDER),
                   QStringLiteral("hidden"), peer.DevicePath(), QStringLiteral("ssh-agent")});
    ASSERT_EQ(agent.FirstLine(), "held\n");
    // The operator's side is kept until the unit has read: closing drops what it has not.
    Program operatorSide(QStringLiteral("setpriv"),
                         {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                          QStringLiteral("--groups=dialout"), QStringLiteral(QUORVANE_PORT_HOLDER),
                          peer.DevicePath(), QString::fromLatin1(FirstQuery)});
    EXPECT_EQ(operatorSide.FirstLine(), "held\n");
    ASSERT_TRUE(peer.WaitForReceived(FirstQuery.size()));
    EXPECT_EQ(peer.Received(), FirstQuery);
}

// An ended program's lock file in a folder where only its owner may remove it.
TEST_F(OrdinaryUserFault, IsToldHowToRemoveAStaleLockFileItMayNotRemove) {
    PtyPeer peer;
    ::chmod(QFile::encodeName(peer.DevicePath()).constData(), 0666);
    LockFolders locks;
    const QString lockFile = locks.Write("var/lock", DeviceLockName(peer.DevicePath()),
                                         int(EndedPid()), LockFormat::Ascii);
    EXPECT_EQ(OpenAsNobody(peer.DevicePath(), {}, locks.Root()),
              Refused(EPERM, QStringLiteral("The lock file %1 was left by a program that has "
                                            "ended. Remove it with: sudo rm %1")
                                 .arg(lockFile)));
    EXPECT_TRUE(QFile::exists(lockFile));
    EXPECT_TRUE(peer.Received().isEmpty());
}

} // namespace
