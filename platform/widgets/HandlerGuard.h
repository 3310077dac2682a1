#pragma once
// Event handlers run under a guard: an exception a handler throws is shown in
// an error box that does not wait for the user; the program goes on and what
// the handler changed before the error stays. Every menu item,
// button, cell click and timer is connected with Connect, so none runs
// without the guard.
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace plat {

// Runs `handler` under the guard.
void Guarded(const std::function<void()>& handler);

// Connects `signal` of `sender` to `handler`, run under the guard while
// `context` lives. The handler takes the signal's arguments or none.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection Connect(Sender* sender, Signal signal, const QObject* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto&&... args) {
        if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
            Guarded([&] { handler(std::forward<decltype(args)>(args)...); });
        else
            Guarded(handler);
    });
}

}  // namespace plat
