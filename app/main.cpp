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
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("显示这段说明后退出。")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("显示版本后退出。")};
    QCommandLineOption arm{QStringLiteral("arm"),
                           QStringLiteral("设定一个 KIND 类的任务：reminder（定时提醒）、shutdown（定时关机）、"
                                          "alarm（定时闹钟）或 launch（定时开启），配 --in 或 --at。"),
                           QStringLiteral("KIND")};
    QCommandLineOption in{QStringLiteral("in"), QStringLiteral("倒计时 MINUTES 分钟（0 到 35791394）。"),
                          QStringLiteral("MINUTES")};
    QCommandLineOption at{QStringLiteral("at"),
                          QStringLiteral("在一天中的某个时刻：时 0-23，分和秒 0-59（7:30、23:05:30）。"),
                          QStringLiteral("H:MM[:SS]")};
    QCommandLineOption on{QStringLiteral("on"),
                          QStringLiteral("配 --at：第一次在这一天，最晚 %1（默认为这个时刻下一次到来的日子，"
                                         "今天或明天）。")
                              .arg(sched::LastLunarDate().toString(Qt::ISODate)),
                          QStringLiteral("YYYY-MM-DD")};
    QCommandLineOption repeat{QStringLiteral("repeat"),
                              QStringLiteral("配 --at：%1。每月、每年和农历重复的日子取自 --on 的日期，"
                                             "没有 --on 时取今天。")
                                  .arg(sched::RepeatHelp()),
                              QStringLiteral("REPEAT")};
    QCommandLineOption text{QStringLiteral("text"), QStringLiteral("提醒的内容。"), QStringLiteral("TEXT")};
    QCommandLineOption program{QStringLiteral("program"),
                               QStringLiteral("定时开启要运行的命令行，写法与定时开启对话框中相同。"),
                               QStringLiteral("COMMAND")};
    QCommandLineOption stop{QStringLiteral("stop"),
                            QStringLiteral("停止编号为 ID 的任务（--list 的第一栏），或 KIND 类的全部任务，"
                                           "与菜单的停止操作相同。"),
                            QStringLiteral("ID|KIND")};
    QCommandLineOption list{QStringLiteral("list"), QStringLiteral("列出设定的定时任务，最近的在前。")};
    QCommandLineOption open{QStringLiteral("open"),
                            QStringLiteral("在运行中的时钟里把窗口 WINDOW 显示在最前，没有时钟时启动一个并显示它：%1。")
                                .arg(app::OpenableWindowNames()),
                            QStringLiteral("WINDOW")};
};

// Columns a character takes on a terminal: two for the wide characters of
// Chinese text and its punctuation, one otherwise.
int Columns(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0xa4cf) || (u >= 0xac00 && u <= 0xd7a3) ||
                   (u >= 0xf900 && u <= 0xfaff) || (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60) ||
                   (u >= 0xffe0 && u <= 0xffe6)
               ? 2
               : 1;
}

// The options as --help lists them: each option's names in a column of 22,
// its description beside them, wrapped at 80 columns by width, between any
// two Chinese characters or at a blank.
QString OptionsText(std::initializer_list<const QCommandLineOption*> options)
{
    constexpr int kIndent = 23, kWidth = 80;
    QString text;
    for (const QCommandLineOption* option : options) {
        QStringList names;
        for (const QString& name : option->names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option->valueName().isEmpty()) head += QStringLiteral(" <%1>").arg(option->valueName());
        text += head;
        int column = int(head.size());
        if (column + 1 > kIndent) {
            text += QLatin1Char('\n');
            column = 0;
        }
        text += QString(kIndent - column, QLatin1Char(' '));
        column = kIndent;
        // Words: a run of non-blank characters that are not wide, or one
        // wide character, with the punctuation that must not begin a line.
        const QString description = option->description();
        for (int i = 0; i < description.size();) {
            if (description[i] == QLatin1Char(' ')) {
                ++i;
                continue;
            }
            // An opening bracket or quote goes with what follows it.
            int end = i;
            do {
                const int start = end++;
                if (Columns(description[start]) == 1)
                    while (end < description.size() && description[end] != QLatin1Char(' ') &&
                           Columns(description[end]) == 1)
                        ++end;
                while (end < description.size() && QStringLiteral("，。、；：）”").contains(description[end])) ++end;
            } while (end < description.size() && QStringLiteral("（“").contains(description[end - 1]));
            const QString word = description.mid(i, end - i);
            int width = 0;
            for (QChar c : word) width += Columns(c);
            const bool blankBefore = i > 0 && description[i - 1] == QLatin1Char(' ');
            if (column > kIndent && column + int(blankBefore) + width > kWidth) {
                text += QLatin1Char('\n') + QString(kIndent, QLatin1Char(' '));
                column = kIndent;
            } else if (blankBefore && column > kIndent) {
                text += QLatin1Char(' ');
                ++column;
            }
            text += word;
            column += width;
            i = end;
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void PrintHelp(const Options& o)
{
    const QByteArray userDir = plat::UserConfigDir().toLocal8Bit();
    const QByteArray dataDir = plat::InstalledDataDir().toLocal8Bit();
    const QByteArray stateDir = plat::UserStateDir().toLocal8Bit();
    const QString options = OptionsText(
        {&o.help, &o.version, &o.arm, &o.in, &o.at, &o.on, &o.repeat, &o.text, &o.program, &o.stop, &o.list, &o.open});
    std::printf(
        "用法：qingchuan-clock [--help | --version]\n"
        "      qingchuan-clock --arm KIND --in MINUTES [--text TEXT | --program COMMAND]\n"
        "      qingchuan-clock --arm KIND --at H:MM[:SS] [--on YYYY-MM-DD] [--repeat REPEAT]\n"
        "                      [--text TEXT | --program COMMAND]\n"
        "      qingchuan-clock --stop ID | --stop KIND\n"
        "      qingchuan-clock --list\n"
        "      qingchuan-clock --open WINDOW\n"
        "\n"
        "晴川桌面时钟 %s：屏幕右下角的指针式时钟，带万年历（农历、节气、节日），\n"
        "以及定时提醒、定时关机、定时闹钟和定时开启程序。右击时钟或它的托盘图标\n"
        "打开菜单。它需要一个显示。\n"
        "\n"
        "选项：\n%s"
        "也接受 Qt 自己的选项（-platform、-display 等）。\n"
        "\n"
        "从命令行设定任务：--arm 做任务对话框里“确定”所做的事，检查也相同：它添加\n"
        "一个任务（此前设定的任务都保留，每类不限个数，总共最多 100 个），显示对话框\n"
        "的消息，再单独一行显示新任务的编号（编号：3）。--stop ID 停止这一个任务\n"
        "（重复的任务从此不再执行）；--stop KIND 做菜单里停止命令所做的事；两者都说\n"
        "停止了什么，或者说没有设定的任务。你有时钟在运行时，请求经它在\n"
        "$XDG_RUNTIME_DIR 里的私有套接字交给它；没有时，--arm 和 --stop 启动一个（需\n"
        "要显示），--list 不用显示，直接读保存的任务。\n"
        "--list 每个任务一行，最近的在前，六栏以制表符分隔：任务编号（第一栏，这一版\n"
        "新加），任务（定时提醒、定时关机、定时闹钟、定时开启），方式（倒计时、定时，\n"
        "推迟的任务为稍后提醒），下次时刻的本地时间（YYYY-MM-DD HH:MM:SS），重复（仅一\n"
        "次、每天、工作日，星期如 周一、周三，每月 15 日、每年 2 月 14 日、农历每月初一、\n"
        "农历每年八月十五），以及提醒的内容或定时开启的程序（制表符和换行变为空格，其他\n"
        "控制字符显示为它们的图形，如 ␛；其他任务为空）。倒数最后一分钟的定时关机排在\n"
        "最前（- 定时关机 正在倒数，还有 42 秒）；没有时钟在运行时，已过的时刻说下次启\n"
        "动时怎样处理它；没有设定的任务时只有一行：没有设定的定时任务。\n"
        "下次执行落在调休安排未公布的年份的工作日任务多一栏：2027 年调休安排未公布，\n"
        "按法定节日和周一至周五计算；最后一次执行的农历任务多一栏：最后一次：农历只算到\n"
        "2100-12-31。\n"
        "退出状态：0 已完成；2 选项或值有误，或没有任务有这个编号（标准错误上的一行\n"
        "说出它和允许的写法；什么都没有改变）；1 无法完成（没有时钟在运行，也没有显\n"
        "示来启动一个，或已设定 100 个任务）。\n"
        "  qingchuan-clock --arm shutdown --at 23:30 --repeat daily\n"
        "  qingchuan-clock --arm reminder --in 25 --text '休息一下'\n"
        "  qingchuan-clock --arm launch --at 7:00 --repeat 1-5 --program 'firefox https://example.org'\n"
        "  qingchuan-clock --arm reminder --at 9:00 --on 2027-09-15 --repeat lunar-yearly --text '妈妈生日'\n"
        "  qingchuan-clock --stop shutdown\n"
        "  qingchuan-clock --stop 3\n"
        "\n"
        "从命令行打开窗口：--open calendar 显示万年历表，--open jobs 显示设定的定时任务，\n"
        "都在最前，与菜单项相同，在运行中的时钟里或在它启动的时钟里（启动器的动作用它）。\n"
        "\n"
        "文件，先在程序的文件夹里找，再在用户的文件夹\n"
        "%s（$XDG_CONFIG_HOME/qingchuan-clock）里找：\n"
        "  call.wav     闹钟的声音\n"
        "  wake.wav     提醒的声音\n"
        "  down.bat     你自己的关机脚本，如果需要的话（不随程序安装）\n"
        "两个声音此后再到 %s 里找。\n"
        "中国的法定节假日和调休上班（休、班）在启动时从程序文件夹或那个文件夹里的\n"
        "workdays.txt 读取，再从用户文件夹里你自己的 workdays.txt 读取，它的年份添加或\n"
        "取代前者的。\n"
        "\n"
        "定时关机：没有 down.bat 时，一个窗口倒数最后 60 秒（立即关机 马上关机；\n"
        "取消关机、关闭这个窗口或菜单里的停止关机 取消），然后程序请登录管理器\n"
        "（systemd-logind，经系统 D-Bus）关机；它可能要求输入密码。阻止关机的原因\n"
        "（不被允许、有程序阻止关机、没有登录管理器）显示在消息里。有 down.bat 时，\n"
        "程序在任务的时刻用 /bin/sh 运行它，没有最后一分钟；例如：\n"
        "  mkdir -p \"%s\"\n"
        "  printf 'systemctl poweroff\\n' > \"%s/down.bat\"\n"
        "晚了 60 秒以上才发现的定时关机报告为错过，不会执行。\n"
        "\n"
        "程序结束时（也包括退出软件）设定的任务仍然保留，下次启动时再次设定；菜单的停止\n"
        "命令取消它们。它们和对话框最后的设置一起保存在\n"
        "%s/jobs.json\n"
        "（$XDG_STATE_HOME/qingchuan-clock）里。所用的表盘、时钟是否隐藏和拖到的位置\n"
        "保存在旁边的 clock.json 里。\n"
        "\n"
        "本程序是自由软件，依 GNU 通用公共许可证第 3 版或（由你选择）任何更新的版本\n"
        "（GPL-3.0-or-later）发布，不提供任何担保；见随程序附带的 COPYING 文件，在 Debian\n"
        "上也可见 /usr/share/common-licenses/GPL-3。\n",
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
        PrintHelp(options);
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
