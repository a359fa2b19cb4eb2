#pragma once

#include <optional>
#include <vector>

#include <QByteArray>

#include "mbus/WirelessSlaves.h"

// What a wireless scan sends to the converter's radio module and what it waits for: one exchange per step.
struct WirelessExchange {
    enum class Reply {
        Exact, // exactly the expected bytes
        StartsWith, // a reply that begins with the expected bytes
        PromptBlock, // the module's 257-byte configuration dump, ending with the prompt
        AnyOrTimeout, // any reply, or the end of the wait
        NotAwaited, // nothing is waited for
    };
    QByteArray request;
    Reply reply = Reply::Exact;
    QByteArray expected;
    int waitMs = 1000; // on top of the longer wait of a remote scan

    // Whether a reply that came is the one awaited (any reply is, where any reply or none will do).
    bool accepts(const QByteArray &reply) const;
    bool operator==(const WirelessExchange &) const = default;
};

// The wireless modes as the scan window hands them over.
enum WirelessMode { wmS = 1, wmT = 5, wmC = 11, wmN1 = 15, wmN2 = 17 };

// The converter's configuration mode and the question which module it carries.
std::vector<WirelessExchange> enterConfigurationMode();
WirelessExchange radioModuleQuery();
// The module's answer to radioModuleQuery, or none.
std::optional<TRadioModule> radioModuleOf(const QByteArray &reply);
WirelessExchange leaveConfigurationMode();

// Sets the Telit module to listen in the mode on the channel (its index in the window's list).
std::vector<WirelessExchange> telitSetUp(int mode, int channel);
// Loads a meter's key into the Telit module and listens again.
std::vector<WirelessExchange> telitKeyLoading(const TSlave_wMBus &meter);
// Sets the Radiocrafts module to listen in the mode, its key table emptied.
std::vector<WirelessExchange> radiocraftsSetUp(int mode);
// Loads a meter's key into its place (1..64) of the Radiocrafts module's key table and listens again.
std::vector<WirelessExchange> radiocraftsKeyLoading(const TSlave_wMBus &meter, int place);
