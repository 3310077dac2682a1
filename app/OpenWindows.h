#pragma once
// The windows the command line's --open shows in the running clock, by name
// (a launcher's actions use it), and their request over the one-instance
// socket: one line of JSON beside the job requests.
#include <QByteArray>
#include <QString>
#include <optional>
#include <span>
#include <variant>

#include "platform/desktop/Session.h"

namespace app {

class Program;

// A window that --open NAME shows, in front, as the menu's item does.
struct OpenableWindow {
    const char* name;     // as --open takes it: "calendar"
    const char* caption;  // the window's title: "万年历表"
    void (*show)(Program& program);
};

// Every window --open knows, in the order --help lists them.
std::span<const OpenableWindow> OpenableWindows();

// The names of OpenableWindows(), separated by ", ".
QString OpenableWindowNames();

// The request line (without its newline) that shows the window `name`, or a
// complaint for standard error when no window has that name.
std::variant<QByteArray, QString> OpenRequest(const QString& name);

// When `line` is a request to open a window: shows it and answers (status 2
// and the complaint for a name it does not know). Nothing for any other
// request.
std::optional<plat::InstanceReply> AnswerOpenRequest(Program& program, const QByteArray& line);

}  // namespace app
