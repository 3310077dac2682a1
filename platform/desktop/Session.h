#pragma once
// The desktop session the program runs in: which Qt platform to use, the
// program's single instance, and an orderly end on the session's signals.
#include <sys/types.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace plat {

// The platform chosen for a session and what to say about it at start.
struct SessionChoice {
    QByteArray platform;  // for QT_QPA_PLATFORM; empty: leave Qt's choice
    QString notice;       // one line for the terminal once the clock runs, or empty
    QString error;        // one line for the terminal: no display answers, so no start
};

// With a platform the user chose, that one. Otherwise X whenever an X server
// answers (also the X server a Wayland compositor offers beside itself):
// only X lets the clock place itself, stay on top and keep off the task bar.
// Without X, Wayland, saying what the compositor does not allow. A display
// named but not answering (a stale DISPLAY after a logout or an ssh session,
// a Wayland socket that is gone) is an error that names it: Qt would abort.
SessionChoice ChooseSession(const QByteArray& chosen, const QByteArray& display, const QByteArray& waylandDisplay,
                            bool xAnswers, bool waylandAnswers);

// Whether an X server answers at `display`.
bool XServerAnswers(const QByteArray& display);

// Whether a Wayland compositor listens at `waylandDisplay`: a socket name in
// `runtimeDir` ($XDG_RUNTIME_DIR), or an absolute path.
bool WaylandAnswers(const QByteArray& waylandDisplay, const QByteArray& runtimeDir);

// Where the running instance listens: a socket in the user's runtime folder
// or, where there is none, in a folder of the temporary folder named after
// the user id. `path` is empty when that folder is refused, and `refusal` is
// one line for the terminal naming it: the clock then runs on its own.
struct InstanceSocket {
    QString path;
    QString refusal;
};
InstanceSocket FindInstanceSocket();

// Makes `folder` for the instance's socket, 0700, when it is missing, and
// checks that it is the user's own: a folder, not a link, owned by `owner`,
// with no access for group or others (another user could otherwise plant a
// socket there and keep the clock from starting). Empty when it is, else one
// line naming it and why it is refused.
QString CheckInstanceFolder(const QString& folder, uid_t owner);

// The lock that makes one clock per user: an flock on a file of the user's
// state folder (beside the kept jobs, which only its holder writes), taken
// before the clock makes its socket and held for its whole life; the kernel
// lets it go however the clock ends. Its descriptor is closed on exec, so a
// program the clock starts never holds it.
class InstanceLock {
public:
    enum class State {
        Held,    // this process is the clock
        Busy,    // another process holds it: a clock runs or is starting
        Failed,  // it cannot be had at all: `error` says why
    };

    // Tries once, without waiting, to lock `path`, making its folder (0700)
    // when it is missing.
    explicit InstanceLock(const QString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // One line naming the file and the reason, when Failed.
    const QString& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Failed;
    QString error_;
};

// The lock's file in the user's state folder of the program.
QString InstanceLockPath(const QString& stateFolder);

// The answer to a request: the exit status for the asking command (0 done,
// 1 cannot be done, 2 bad request), what it prints on standard output, and
// one line for standard error. On the socket it is one line of JSON.
struct InstanceReply {
    int status = 0;
    QString out;
    QString error;

    QByteArray ToLine() const;  // with its newline
    // Nothing when `line` is not a reply.
    static std::optional<InstanceReply> FromLine(const QByteArray& line);
};

// One clock per user session. The first start listens; a later one hands
// over to it and ends, or asks it to do a request of the command line.
//
// The socket is the user's own: mode 0600 in a folder of the user's, and a
// connection from another user (root included) is refused by its peer
// credentials. A connection sends one line: "show" (what every start sends)
// or a request of at most kMaxRequestBytes, which the handler answers with
// one line. Everything runs in the event loop without waiting: a connection
// that sends no whole line within kIdleMs gets the error reply (a line
// without its newline) or is dropped (nothing sent), one that sends too much is
// answered and dropped as soon as it passes the limit, and beyond
// kMaxConnections the oldest connection is dropped for the newest.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRequestBytes = 64 * 1024;  // newline included
    static constexpr int kIdleMs = 3000;
    // Room for a burst of clients at once: the kernel keeps kListenBacklog
    // connections waiting to be accepted, and the clock holds up to
    // kMaxConnections open ones, each answered as soon as its line is in.
    static constexpr int kListenBacklog = 512;
    static constexpr int kMaxConnections = 256;

    // Answers one request line (without its newline). Called in the event loop.
    using RequestHandler = std::function<InstanceReply(const QByteArray& line)>;

    explicit SingleInstance(const QString& socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running instance answered and was asked to show the clock.
    bool HandOverToRunning();
    // Sends a request line to the running instance and waits up to
    // `timeoutMs` for its reply. Nothing when no instance listens, so that
    // nothing was sent; a reply with status 1 saying that the request may
    // or may not have been done when one took it but did not answer.
    std::optional<InstanceReply> Ask(const QByteArray& line, int timeoutMs);

    // Listens for later starts. A socket left behind by a run that crashed
    // is removed first, so it never blocks a start; one another process
    // still listens on is left alone. False, with the reason in
    // ListenError(), when it cannot listen.
    bool Listen();
    const QString& ListenError() const { return listenError_; }
    // At the end: stops listening, then answers every request already sent
    // (those waiting to be accepted too) and sees the answers written, so
    // that no request the clock took goes unanswered. Waits at most
    // `timeoutMs` in all.
    void Close(int timeoutMs = 2000);
    // Who answers requests; without one, every request is refused.
    void SetRequestHandler(RequestHandler handler) { handler_ = std::move(handler); }

signals:
    // A later start asked the running clock to show itself.
    void ShowRequested();

private:
    void Accept(QLocalSocket* socket);
    void Read(QLocalSocket* socket);
    // Sends `reply` and closes the connection once it is written.
    void Answer(QLocalSocket* socket, const InstanceReply& reply);

    QString path_;
    QString listenError_;
    QLocalServer* server_ = nullptr;
    RequestHandler handler_;
    QList<QLocalSocket*> connections_;  // oldest first
};

// Runs `handler` (in the event loop, not in the signal handler) when the
// program gets SIGTERM, SIGINT or SIGHUP, as at the end of a session.
void OnEndOfSession(std::function<void()> handler);

}  // namespace plat
