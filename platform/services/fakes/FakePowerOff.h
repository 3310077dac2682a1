#pragma once
// A login manager that notes each request to power off ("power off" in the
// journal) and answers with the refusal a test sets, at once or when the
// test lets it.
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/services/PowerOff.h"

namespace plat {

class FakePowerOff : public IPowerOff {
public:
    // The answer: empty when the request is taken, else the cause.
    QString refusal;
    // When set, answers wait for AnswerWaiting, as the real ones come later
    // from the event loop.
    bool answerLater = false;
    int requests = 0;
    QStringList* journal = nullptr;

    // The login manager asks for a password first.
    bool challenge = false;

    void PowerOff(std::function<void(const QString& refusal)> done, std::function<void()> passwordAsked) override
    {
        ++requests;
        if (challenge && passwordAsked) passwordAsked();
        if (journal) *journal << QStringLiteral("power off");
        if (answerLater)
            waiting_.push_back(std::move(done));
        else
            done(refusal);
    }
    // Answers every request still waiting, with `refusal`.
    void AnswerWaiting()
    {
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& done : waiting) done(refusal);
    }

private:
    std::vector<std::function<void(const QString&)>> waiting_;
};

}  // namespace plat
