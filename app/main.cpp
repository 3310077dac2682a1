// 晴川桌面时钟: an analogue desktop clock with a Chinese perpetual calendar
// and timed jobs.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

#include "app/CommandRequests.h"
#include "app/OpenWindows.h"
#include "app/PopupMenu.h"
#include "app/Program.h"
#include "app/WorkingDaysFiles.h"
#include "assets/ClockAssets.h"
#include "platform/desktop/CommandLine.h"
#include "platform/desktop/ProgramFiles.h"
#include "platform/desktop/QtTranslations.h"
#include "platform/desktop/Session.h"
#include "platform/files/KeptFile.h"
#include "platform/services/RealServices.h"
#include "scheduler/JobStore.h"
#include "scheduler/model/JobCommand.h"
#include "scheduler/model/Ticks.h"

namespace {

// The Qt options QApplication takes, accepted here so that the parsing
// before it does not refuse them: those with a value, then the flags.
const char* const kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",  "geometry",           "style",         "stylesheet", "session"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The command line's options.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this text and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Print the version and exit.")};
    QCommandLineOption arm{QStringLiteral("arm"),
                           QStringLiteral("Arm a job of KIND: reminder (定时提醒), shutdown (定时关机), alarm "
                                          "(定时闹钟) or launch (定时开启), with --in or --at."),
                           QStringLiteral("KIND")};
    QCommandLineOption in{QStringLiteral("in"), QStringLiteral("After a countdown of MINUTES (0 to 35791394)."),
                          QStringLiteral("MINUTES")};
    QCommandLineOption at{QStringLiteral("at"),
                          QStringLiteral("At a time of day: hour 0-23, minute and second 0-59 (7:30, 23:05:30)."),
                          QStringLiteral("H:MM[:SS]")};
    QCommandLineOption on{QStringLiteral("on"),
                          QStringLiteral("With --at: first on this date, up to %1 (default: the next date the "
                                         "time comes, today or tomorrow).")
                              .arg(sched::LastLunarDate().toString(Qt::ISODate)),
                          QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption repeat{QStringLiteral("repeat"),
                              QStringLiteral("With --at: %1. The day of the month, year or lunar date is the one of "
                                             "--on, or today's.")
                                  .arg(sched::RepeatHelp()),
                              QStringLiteral("REPEAT")};
    QCommandLineOption text{QStringLiteral("text"), QStringLiteral("The reminder's message."), QStringLiteral("TEXT")};
    QCommandLineOption program{QStringLiteral("program"),
                               QStringLiteral("The command line a launch runs, as the launch dialog takes it."),
                               QStringLiteral("COMMAND")};
    QCommandLineOption stop{QStringLiteral("stop"),
                            QStringLiteral("Stop the armed job ID (the first field of --list), or every armed job "
                                           "of KIND, as the menu's 停止操作 does."),
                            QStringLiteral("ID|KIND")};
    QCommandLineOption list{QStringLiteral("list"), QStringLiteral("Print the armed jobs, soonest first.")};
    QCommandLineOption open{QStringLiteral("open"),
                            QStringLiteral("Show the window WINDOW in the running clock, or start one that shows "
                                           "it: %1.")
                                .arg(app::OpenableWindowNames()),
                            QStringLiteral("WINDOW")};
};

void PrintHelp(const QCommandLineParser& parser)
{
    const QByteArray userDir = plat::UserConfigDir().toLocal8Bit();
    const QByteArray dataDir = plat::InstalledDataDir().toLocal8Bit();
    const QByteArray stateDir = plat::UserStateDir().toLocal8Bit();
    // Qt's list of the options, without its own usage line.
    QString options = parser.helpText();
    options = options.mid(options.indexOf(QStringLiteral("Options:")));
    std::printf(
        "Usage: qingchuan-clock [--help | --version]\n"
        "       qingchuan-clock --arm KIND --in MINUTES [--text TEXT | --program COMMAND]\n"
        "       qingchuan-clock --arm KIND --at H:MM[:SS] [--on YYYY-MM-DD] [--repeat REPEAT]\n"
        "                       [--text TEXT | --program COMMAND]\n"
        "       qingchuan-clock --stop ID | --stop KIND\n"
        "       qingchuan-clock --list\n"
        "       qingchuan-clock --open WINDOW\n"
        "\n"
        "Qingchuan Desktop Clock (晴川桌面时钟) %s: an analogue clock at the lower right\n"
        "corner of the screen, with a Chinese perpetual calendar and timed reminders,\n"
        "shutdowns, alarms and program launches. Right-click the clock or its tray\n"
        "icon for the menu. It needs a display.\n"
        "\n"
        "%s"
        "Qt's own options (-platform, -display and so on) are accepted too.\n"
        "\n"
        "Timed jobs from the command line: --arm does what 确定 in the job's dialog\n"
        "does, with the same checks: it adds a job (the jobs armed before stay, any\n"
        "number of each kind, at most 100 in all), prints the dialog's message and\n"
        "then the new job's id on a line of its own (编号：3). --stop ID stops that one\n"
        "job (a repeating one for good); --stop KIND does what the menu's stop\n"
        "command does; both say what they stopped, or that nothing was armed. With\n"
        "a clock running for you, the request goes to it over its private socket in\n"
        "$XDG_RUNTIME_DIR; with none, --arm and --stop start one (they need a\n"
        "display) and --list reads the kept jobs without a display. --list prints one\n"
        "line per armed job, soonest first, six fields separated by a tab: the job's\n"
        "id (a field added in this release, first), the job (定时提醒, 定时关机,\n"
        "定时闹钟, 定时开启), its mode (倒计时, 定时, or 稍后提醒 for a job put off), its next\n"
        "moment in local time (YYYY-MM-DD HH:MM:SS), its repeat (仅一次, 每天, 工作日,\n"
        "weekdays as 周一、周三, 每月 15 日, 每年 2 月 14 日, 农历每月初一, 农历每年八月十五)\n"
        "and the reminder's text or the launch's program (tabs and line breaks made\n"
        "blanks, other control characters shown by their pictures such as ␛; empty for\n"
        "the other kinds). A shutdown counting its last minute comes first (- 定时关机\n"
        "正在倒数，还有 42 秒); with no clock running, a moment already past says what the\n"
        "next start does with it; with nothing armed, the one line 没有设定的定时任务。\n"
        "A 工作日 job whose next run falls in a year whose holiday schedule is not out\n"
        "yet adds a seventh field: 2027 年调休安排未公布，按法定节日和周一至周五计算; a\n"
        "lunar job on its last date adds 最后一次：农历只算到 2100-12-31.\n"
        "Exit status: 0 done; 2 a bad option or value, or an id no job has (one line\n"
        "on standard error names it and what is allowed; nothing is changed); 1 when\n"
        "it cannot be done (no clock running and no display to start one, or 100\n"
        "jobs armed already).\n"
        "  qingchuan-clock --arm shutdown --at 23:30 --repeat daily\n"
        "  qingchuan-clock --arm reminder --in 25 --text '休息一下'\n"
        "  qingchuan-clock --arm launch --at 7:00 --repeat 1-5 --program 'firefox https://example.org'\n"
        "  qingchuan-clock --arm reminder --at 9:00 --on 2027-09-15 --repeat lunar-yearly --text '妈妈生日'\n"
        "  qingchuan-clock --stop shutdown\n"
        "  qingchuan-clock --stop 3\n"
        "\n"
        "Windows from the command line: --open calendar shows the perpetual calendar\n"
        "(万年历表), --open jobs the armed jobs (定时任务), in front, as the menu's item\n"
        "does, in the running clock or in a clock it starts (the launcher's actions\n"
        "use it).\n"
        "\n"
        "Files, each looked for in the program's folder, then in the user's folder\n"
        "%s ($XDG_CONFIG_HOME/qingchuan-clock):\n"
        "  call.wav     the alarm sound\n"
        "  wake.wav     the reminder sound\n"
        "  down.bat     your own shutdown script, if you want one (none is installed)\n"
        "The two sounds are then looked for in %s.\n"
        "China's public holidays and adjusted working days (休, 班) are read at start\n"
        "from workdays.txt in the program's folder or that folder, then from your own\n"
        "workdays.txt in the user's folder, whose years are added or replace those.\n"
        "\n"
        "Timed shutdown (定时关机): without a down.bat, a window counts the last 60\n"
        "seconds down (立即关机 powers off at once; 取消关机, closing it, or 停止关机 in\n"
        "the menu cancels), then the program asks the login manager (systemd-logind,\n"
        "over the system D-Bus) to power off; it may ask for a password. What keeps it\n"
        "from powering off (not allowed, a program blocking the shutdown, no login\n"
        "manager) is shown in a message. With a down.bat, the program runs it with\n"
        "/bin/sh at the job's moment instead, without the last minute; for example:\n"
        "  mkdir -p \"%s\"\n"
        "  printf 'systemctl poweroff\\n' > \"%s/down.bat\"\n"
        "A shutdown found more than 60 seconds late is reported missed, never run.\n"
        "\n"
        "Armed jobs stay armed when the program ends (also by 退出软件) and are armed\n"
        "again at the next start; the stop commands of the menu cancel them. They are\n"
        "kept, with the dialogs' last settings, in %s/jobs.json\n"
        "($XDG_STATE_HOME/qingchuan-clock). The face in use, whether the clock was\n"
        "hidden and where it was dragged are kept beside them in clock.json.\n"
        "\n"
        "This program is free software under the GNU General Public License, version 3\n"
        "or (at your option) any later version (GPL-3.0-or-later), and comes with NO\n"
        "WARRANTY; see the file COPYING that comes with it, or\n"
        "/usr/share/common-licenses/GPL-3 on Debian.\n",
        CLOCK_VERSION, qPrintable(options), userDir.constData(), dataDir.constData(), userDir.constData(),
        userDir.constData(), stateDir.constData());
}

// The complaint when an option of --arm is given without it; empty when none is.
QString OnlyWithArm(const QCommandLineParser& parser, const Options& options)
{
    for (const QCommandLineOption* option :
         {&options.in, &options.at, &options.on, &options.repeat, &options.text, &options.program})
        if (parser.isSet(*option)) return QStringLiteral("--%1 只用于 --arm。").arg(option->names().constFirst());
    return {};
}

// The longest text or program, each byte escaped as \u0001 is, fits the
// running clock's limit on a request line with room for the rest.
static_assert(sched::kMaxFieldBytes * 6 + 1024 < plat::SingleInstance::kMaxRequestBytes);

// The working folder's name as the system has it.
QByteArray CurrentFolderBytes()
{
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return QByteArray(buffer.data());
}

// The request line of the one command given (--arm, --stop, --list or
// --open), checked here as the clock checks it, so that a bad value never
// starts a clock; else the complaint.
std::variant<QByteArray, QString> RequestLine(const QCommandLineParser& parser, const Options& options)
{
    if (parser.isSet(options.open)) {
        if (const QString misplaced = OnlyWithArm(parser, options); !misplaced.isEmpty()) return misplaced;
        return app::OpenRequest(parser.value(options.open));
    }
    sched::CommandArguments command;
    command.command = parser.isSet(options.arm)    ? sched::CommandArguments::Command::Arm
                      : parser.isSet(options.stop) ? sched::CommandArguments::Command::Stop
                                                   : sched::CommandArguments::Command::List;
    command.kind = parser.value(parser.isSet(options.arm) ? options.arm : options.stop);
    const auto given = [&parser](const QCommandLineOption& option) -> std::optional<QString> {
        if (!parser.isSet(option)) return std::nullopt;
        return parser.value(option);
    };
    command.in = given(options.in);
    command.at = given(options.at);
    command.on = given(options.on);
    command.repeat = given(options.repeat);
    command.text = given(options.text);
    command.program = given(options.program);
    // A launch's program is found where the command is typed: a relative
    // path against this folder, a bare name on this PATH.
    if (command.program && parser.isSet(options.arm)) {
        const QString folder = QDir::currentPath();
        const plat::ResolvedCommandLine resolved = plat::ResolveCommandLine(
            *command.program, folder, [](const QString& name) { return QStandardPaths::findExecutable(name); });
        if (!resolved.refusal.isEmpty())
            return QStringLiteral("--program '%1'：%2。").arg(sched::VisibleText(*command.program), resolved.refusal);
        if (resolved.text != *command.program && QFile::encodeName(folder) != CurrentFolderBytes())
            return QStringLiteral(
                       "--program '%1'：当前文件夹的名字不是 UTF-8，无法写成完整路径；请给出程序的完整路径。")
                .arg(sched::VisibleText(*command.program));
        command.program = resolved.text;
    }
    const QByteArray request = QJsonDocument(sched::RequestObject(command)).toJson(QJsonDocument::Compact);
    const std::variant<sched::JobRequest, QString> read = sched::ReadRequest(request);
    if (const auto* complaint = std::get_if<QString>(&read)) return *complaint;
    return request;
}

bool HaveDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The session a clock would start in (ChooseSession); nothing when no display
// is named at all.
std::optional<plat::SessionChoice> SessionToStart()
{
    if (!HaveDisplay()) return std::nullopt;
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray waylandDisplay = qgetenv("WAYLAND_DISPLAY");
    return plat::ChooseSession(qgetenv("QT_QPA_PLATFORM"), display, waylandDisplay, plat::XServerAnswers(display),
                               plat::WaylandAnswers(waylandDisplay, qgetenv("XDG_RUNTIME_DIR")));
}

// Writes `text` as it stands (UTF-8), all of it: a NUL does not end it.
void Write(std::FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (!bytes.isEmpty()) std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), to);
}

// A bad command line: one line on standard error, status 2.
int BadInput(const QString& complaint)
{
    Write(stderr, QStringLiteral("qingchuan-clock: %1\n").arg(complaint));
    return 2;
}

// --list with no clock running: the jobs kept in the state file, in the
// system's time zone (no services are installed in this run).
int ListKeptJobs()
{
    const sched::ZoneRules zone = [](std::int64_t utcSecond) {
        return QDateTime::fromSecsSinceEpoch(utcSecond, Qt::UTC).toLocalTime().offsetFromUtc();
    };
    const sched::JobStore store(plat::UserStateDir());
    const QString path = store.FilePath();
    const plat::KeptFile::ReadResult read = plat::KeptFile::Read(path);
    sched::KeptJobs kept;
    if (read.Ok()) {
        const std::optional<sched::KeptJobs> jobs = sched::JobsFromJson(read.bytes, zone);
        if (!jobs) {
            Write(stderr, QStringLiteral("qingchuan-clock: “%1”不是定时任务的文件\n").arg(path));
            return 1;
        }
        kept = *jobs;
    } else if (read.failure != plat::KeptFile::Failure::Missing) {
        Write(stderr, QStringLiteral("qingchuan-clock: %1\n").arg(read.error));
        return 1;
    }
    // The working days the next start reads (a file that cannot be read is
    // told by that start).
    app::InstallWorkingDays();
    const sched::WorkingDayRule workingDays{
        [](QDate date) { return workdays::WorkingDays::Installed().IsWorkingDay(date); },
        [](int year) { return !workdays::WorkingDays::Installed().Unannounced(year); }};
    // Occurrences that ran while the file could not be saved (a full disk)
    // are recorded beside it, and are not armed any more.
    sched::LeaveOutTaken(kept, store.ReadTaken(), zone, workingDays);
    Write(stdout, sched::ListLinesWithoutClock(kept, {QDateTime::currentMSecsSinceEpoch()}, zone, workingDays)
                          .join(QLatin1Char('\n')) +
                      QLatin1Char('\n'));
    return 0;
}

// Prints the running clock's reply and gives its status.
int Told(const plat::InstanceReply& reply)
{
    Write(stdout, reply.out);
    if (!reply.error.isEmpty()) Write(stderr, reply.error + QLatin1Char('\n'));
    return reply.status;
}

// How long a start or a command waits for a clock that holds the lock to
// answer on its socket: a clock being started takes a moment.
constexpr int kWaitForClockMs = 20000;

// --arm, --stop, --list and --open, checked: asks the running clock, or
// starts one for --arm, --stop and --open, or reads the kept jobs for --list.
// The lock decides whether a clock runs: while someone holds it, the command
// waits for its socket and never starts another.
int RunCommand(int argc, char* argv[], const QByteArray& request, bool list, const QStringList& qtArguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("qingchuan-clock"));
    QCoreApplication core(argc, argv);
    const plat::InstanceSocket socket = plat::FindInstanceSocket();
    const QString lockPath = plat::InstanceLockPath(plat::UserStateDir());
    std::optional<plat::SingleInstance> instance;
    if (!socket.path.isEmpty()) instance.emplace(socket.path);
    const QString notDone = list ? QString() : QStringLiteral("；请求没有执行");
    bool started = false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (instance)
            if (const std::optional<plat::InstanceReply> reply = instance->Ask(request, 10000)) return Told(*reply);
        plat::InstanceLock::State state = plat::InstanceLock::State::Failed;
        {
            const plat::InstanceLock lock(lockPath);
            state = lock.state();
            // No clock runs: the kept file is read under the lock, so that
            // no clock starting meanwhile changes it.
            if (list && state != plat::InstanceLock::State::Busy) return ListKeptJobs();
        }
        if (!instance) {
            Write(stderr, socket.refusal +
                              (state == plat::InstanceLock::State::Busy
                                   ? QStringLiteral("；一个时钟正在运行，但命令行的请求到不了它")
                                   : QString()) +
                              notDone + QLatin1Char('\n'));
            return 1;
        }
        if (state != plat::InstanceLock::State::Busy && !started) {
            const std::optional<plat::SessionChoice> session = SessionToStart();
            if (!session || !session->error.isEmpty()) {
                // The session's reason carries the prefix of its own.
                QString why = session ? session->error : QString();
                why.remove(QRegularExpression(QStringLiteral("^qingchuan-clock: ")));
                Write(stderr, QStringLiteral("qingchuan-clock: 没有时钟在运行，也没有可以启动时钟的显示%1%2\n")
                                  .arg(why.isEmpty() ? QString() : QStringLiteral("：") + why, notDone));
                return 1;
            }
            // The clock runs on by itself, apart from this command's terminal
            // and pipes (a script reading the output would wait for the
            // clock's end); this command ends once the clock has answered.
            QProcess clock;
            clock.setProgram(QCoreApplication::applicationFilePath());
            clock.setArguments(qtArguments);
            clock.setStandardInputFile(QProcess::nullDevice());
            clock.setStandardOutputFile(QProcess::nullDevice());
            clock.setStandardErrorFile(QProcess::nullDevice());
            if (!clock.startDetached()) {
                Write(stderr, QStringLiteral("qingchuan-clock: 时钟未能启动%1\n").arg(notDone));
                return 1;
            }
            started = true;
        }
        if (waited.elapsed() > kWaitForClockMs) {
            Write(stderr, QStringLiteral("qingchuan-clock: %1，但没有在 %2 上回答%3\n")
                              .arg(started ? QStringLiteral("时钟已启动") : QStringLiteral("一个时钟正在运行"),
                                   QDir::toNativeSeparators(socket.path), notDone));
            return 1;
        }
        QThread::msleep(100);
    }
}

// What the command line asks for.
struct Asked {
    std::optional<int> status;  // done already (--help, --version, a bad option): the exit status
    QByteArray request;         // a command's request line; empty: start the clock
    bool list = false;          // the command is --list, which needs no clock
    QStringList qtArguments;    // Qt's options given, for a clock the command starts
};

// Parsed before anything of Qt starts: --help, --version, bad input and
// --list need no display.
Asked ReadCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        // A name that is not UTF-8 would be kept changed (each bad byte made
        // U+FFFD), and name another file or none: refused, not altered.
        if (arguments.last().toLocal8Bit() != QByteArray(argv[i]))
            return {BadInput(
                QStringLiteral("第 %1 个参数“%2”不是 UTF-8 文字：这样的文件名或文字无法原样保存，请求没有执行。")
                    .arg(i)
                    .arg(sched::VisibleText(arguments.last())))};
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const Options options;
    parser.addOptions({options.help, options.version, options.arm, options.in, options.at, options.on, options.repeat,
                       options.text, options.program, options.stop, options.list, options.open});
    std::vector<QCommandLineOption> qtOptions;
    for (const char* name : kQtValueOptions)
        qtOptions.emplace_back(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    for (const char* name : kQtFlags) qtOptions.emplace_back(QString::fromLatin1(name));
    for (QCommandLineOption& option : qtOptions) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) return {BadInput(plat::ParserComplaint(parser, arguments))};
    if (parser.isSet(options.help)) {
        PrintHelp(parser);
        return {0};
    }
    if (parser.isSet(options.version)) {
        std::printf("qingchuan-clock %s\n", CLOCK_VERSION);
        return {0};
    }
    if (!parser.positionalArguments().isEmpty())
        return {BadInput(
            QStringLiteral("多余的参数 '%1'：选项以 -- 开头。").arg(parser.positionalArguments().constFirst()))};
    const QStringList found = parser.optionNames();
    for (const QCommandLineOption* option :
         {&options.arm, &options.in, &options.at, &options.on, &options.repeat, &options.text, &options.program,
          &options.stop, &options.list, &options.open})
        if (found.count(option->names().constFirst()) > 1)
            return {BadInput(QStringLiteral("--%1 给了不止一次。").arg(option->names().constFirst()))};
    const int commands = int(parser.isSet(options.arm)) + int(parser.isSet(options.stop)) +
                         int(parser.isSet(options.list)) + int(parser.isSet(options.open));
    if (commands > 1) return {BadInput(QStringLiteral("--arm、--stop、--list 和 --open 只能给一个。"))};
    if (commands == 0) {
        if (const QString misplaced = OnlyWithArm(parser, options); !misplaced.isEmpty()) return {BadInput(misplaced)};
        return {};
    }
    const std::variant<QByteArray, QString> request = RequestLine(parser, options);
    if (const auto* complaint = std::get_if<QString>(&request)) return {BadInput(*complaint)};
    Asked asked{std::nullopt, std::get<QByteArray>(request), parser.isSet(options.list), {}};
    for (const QCommandLineOption& option : qtOptions)
        if (parser.isSet(option))
            asked.qtArguments << QLatin1Char('-') + option.names().constFirst()
                              << (option.valueName().isEmpty() ? QStringList() : QStringList{parser.value(option)});
    return asked;
}

// The session the clock runs in, its platform put into the environment for
// Qt; nothing, having said why, when there is none.
std::optional<plat::SessionChoice> UseSession()
{
    std::optional<plat::SessionChoice> session = SessionToStart();
    if (!session) {
        std::fprintf(stderr,
                     "qingchuan-clock: no display found (DISPLAY is not set).\n"
                     "It is a desktop program; start it inside a desktop session, or under a virtual X server:\n"
                     "  xvfb-run -s '-screen 0 1024x768x24' qingchuan-clock\n");
        return std::nullopt;
    }
    if (!session->error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(session->error));
        return std::nullopt;
    }
    if (!session->platform.isEmpty()) plat::SetForItself("QT_QPA_PLATFORM", session->platform);
    return session;
}

// What a start is: the clock, or a start that handed over to the clock
// running (or could not, and said why).
enum class Start { Clock, HandedOver, Failed };

// One clock per user: the start that gets the lock is the clock (the lock
// kept in `lock`); another start asks the holder to show itself, waiting for
// it while it is still starting.
Start TakeLockOrHandOver(const plat::InstanceSocket& socket, std::unique_ptr<plat::InstanceLock>& lock)
{
    if (!socket.refusal.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(socket.refusal));
    const QString lockPath = plat::InstanceLockPath(plat::UserStateDir());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        lock = std::make_unique<plat::InstanceLock>(lockPath);
        if (lock->Held()) return Start::Clock;
        if (!socket.path.isEmpty() && plat::SingleInstance(socket.path).HandOverToRunning()) return Start::HandedOver;
        if (lock->state() == plat::InstanceLock::State::Failed) {
            // Without the lock, a clock that does not answer is taken for none.
            std::fprintf(stderr, "%s\n", qPrintable(lock->error()));
            return Start::Clock;
        }
        if (socket.path.isEmpty() || waited.elapsed() > kWaitForClockMs) {
            std::fprintf(stderr, "qingchuan-clock: 另一个时钟正在运行（它持有 %s），但%s；没有再启动一个\n",
                         qPrintable(QDir::toNativeSeparators(lockPath)),
                         socket.path.isEmpty() ? "命令行的请求到不了它" : "它没有回答");
            return Start::Failed;
        }
        QThread::msleep(100);
    }
}

// Later starts and the command line's requests, answered by `program`.
void AnswerLaterStarts(plat::SingleInstance& instance, app::Program& program)
{
    QObject::connect(&instance, &plat::SingleInstance::ShowRequested, [&program] { program.Menu().BringClockBack(); });
    instance.SetRequestHandler([&program](const QByteArray& line) {
        if (std::optional<plat::InstanceReply> opened = app::AnswerOpenRequest(program, line)) return *opened;
        return app::AnswerRequest(program.Scheduler(), line);
    });
}

// The clock itself, until 退出软件 or the end of the session.
int RunClock(int argc, char* argv[])
{
    // The windows are small. Over shared memory, Qt makes each repaint of an
    // area it sent before wait for the X server to finish with it: a round
    // trip every second, which wakes Qt's event thread and the main thread
    // twice more. Plain image requests carry the 88 x 88 dial just as well
    // and wait for nothing.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) plat::SetForItself("QT_XCB_NO_MITSHM", "1");
    const std::optional<plat::SessionChoice> session = UseSession();
    if (!session) return 1;
    // The names the desktop knows the program by are ASCII: the X class
    // (WM_CLASS), the Wayland app id and the launcher's file name, so that
    // the desktop matches the windows with qingchuan-clock.desktop. The
    // Chinese name is the one shown: the clock's title (_NET_WM_NAME, in
    // UTF-8), after each dialog's own title, and the message boxes' caption.
    QApplication::setApplicationName(QStringLiteral("qingchuan-clock"));
    QApplication qapp(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("晴川桌面时钟"));
    QGuiApplication::setDesktopFileName(QStringLiteral("qingchuan-clock"));
    const plat::InstanceSocket socket = plat::FindInstanceSocket();
    std::unique_ptr<plat::InstanceLock> lock;
    switch (TakeLockOrHandOver(socket, lock)) {
    case Start::HandedOver: return 0;
    case Start::Failed: return 1;
    case Start::Clock: break;
    }
    // Said by the clock that runs, not by a start that only hands over.
    if (!session->notice.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(session->notice));
    plat::LoadQtTranslations(qapp);
    InitClockAssets();
    QApplication::setWindowIcon(ClockAppIcon());
    plat::RealServices services;
    plat::SetServices(services.Get());
    app::Program program;
    // Listening once requests can be answered: a start or a command that
    // comes sooner waits for the socket.
    std::unique_ptr<plat::SingleInstance> instance;
    if (!socket.path.isEmpty()) {
        instance = std::make_unique<plat::SingleInstance>(socket.path);
        AnswerLaterStarts(*instance, program);
        if (!instance->Listen())
            std::fprintf(stderr, "qingchuan-clock: 命令行的请求到不了这个时钟：%s\n",
                         qPrintable(instance->ListenError()));
    }
    // The end of a session ends the program as 退出软件 does, once the
    // requests already sent are done and answered.
    plat::OnEndOfSession([&program, &instance] {
        if (instance) instance->Close();
        program.Menu().Exit();
    });
    const int status = program.Run();
    if (instance) instance->Close();
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    const Asked asked = ReadCommandLine(argc, argv);
    if (asked.status) return *asked.status;
    if (!asked.request.isEmpty()) return RunCommand(argc, argv, asked.request, asked.list, asked.qtArguments);
    return RunClock(argc, argv);
}
