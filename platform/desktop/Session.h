#pragma once
// The desktop session the program runs in: which Qt platform to use, the
// program's single instance, and an orderly end on the session's signals.
#include <sys/types.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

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

// One clock per user session. The first start listens; a later one hands
// over to it and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running instance answered and was asked to show the clock.
    bool HandOverToRunning();
    // Listens for later starts. A socket left behind by a run that crashed
    // is removed first, so it never blocks a start.
    bool Listen();

signals:
    // A later start asked the running clock to show itself.
    void ShowRequested();

private:
    QString path_;
    QLocalServer* server_ = nullptr;
};

// Runs `handler` (in the event loop, not in the signal handler) when the
// program gets SIGTERM, SIGINT or SIGHUP, as at the end of a session.
void OnEndOfSession(std::function<void()> handler);

}  // namespace plat
