#pragma once
// Powering the machine off through the system's login manager
// (systemd-logind on the system bus), which honours the locks other programs
// hold against a shutdown and asks for a password where the system's policy
// wants one. LogindPowerOff.h is the real one, fakes/FakePowerOff.h records.
#include <QString>
#include <functional>
#include <vector>

namespace plat {

// A lock a program holds against shutting down or sleeping, as the login
// manager lists it.
struct Inhibitor {
    QString what;  // what it holds off, colon-separated: "shutdown:sleep"
    QString who;   // the program, in its own words
    QString why;
    QString mode;  // "block" (refused while held) or "delay" (held off briefly)
};

// Why the machine is not to be powered off, in words for the user, given the
// login manager's answer to "may this user power off" ("yes", "challenge":
// after a password, "no", "na": not on this system) and the locks held now;
// empty when it may. A lock that blocks a shutdown refuses it whatever the
// answer: a timed shutdown runs with nobody there to agree to override it.
QString PowerOffRefusal(const QString& canPowerOff, const std::vector<Inhibitor>& inhibitors);

// What a D-Bus error reply from the login manager means, for the user.
QString PowerOffErrorCause(const QString& errorName, const QString& errorMessage);

class IPowerOff {
public:
    virtual ~IPowerOff() = default;
    // Asks the login manager whether this user may power off and which locks
    // are held, and unless that refuses (PowerOffRefusal), asks it to power
    // off, allowing it to ask the user for a password. Returns at once;
    // `done` is called once, later, with an empty text when the login
    // manager took the request, or else with the cause, in words for the
    // user (no system bus, no login manager, refused, an error reply).
    // `passwordAsked` is called first when the login manager will ask the
    // user for a password ("challenge"): the request then waits for it.
    virtual void PowerOff(std::function<void(const QString& refusal)> done, std::function<void()> passwordAsked) = 0;
};

}  // namespace plat
