#pragma once

#include <chrono>
#include <functional>

#include <QList>
#include <QString>

#include "platform/Clock.h"
#include "platform/IcmpEcho.h"

// A converter that answers every echo request at once, one that never answers (each request waits its time out),
// an echo client that cannot send to the address, or a computer that cannot send echo requests at all. Installed as
// the program's echo client while it lives; it records the addresses asked. Its steady clock is the program's
// meanwhile: only the waits of unanswered requests pass on it, at once, so a check lasts as many requests whatever
// the machine's pace.
class FakeEcho : public EchoClient
{
public:
    enum Behaviour { Answers, Silent, Fails, CannotCheck };
    explicit FakeEcho(Behaviour behaviour) : m_behaviour(behaviour)
    {
        setEchoClient(this);
        setSteadyClock([this] { return elapsed.count(); });
    }
    ~FakeEcho() override
    {
        setSteadyClock({});
        setEchoClient(nullptr);
    }

    EchoResult echo(quint32 address, std::chrono::milliseconds wait) override
    {
        requests.append(address);
        if (duringRequest)
            duringRequest();
        if (m_behaviour == Silent)
            elapsed += wait;
        if (m_behaviour == CannotCheck)
            return {false, QStringLiteral("no ICMP socket, no ping program"), true};
        return {m_behaviour == Answers, m_behaviour == Fails ? QStringLiteral("cannot send") : QString()};
    }

    QList<quint32> requests;
    // The time passed on its steady clock.
    std::chrono::milliseconds elapsed {0};
    // Runs while each request waits for its answer (the user clicking meanwhile, say).
    std::function<void()> duringRequest;

private:
    Behaviour m_behaviour;
};
