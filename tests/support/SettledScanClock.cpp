/*
 * Advances a simulated clock by the length of each pause, but only when every registered peer
 * reports that it has settled.
 */
#include "support/SettledScanClock.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex g_peersMutex;
std::vector<const SettledScanClock::Peer *> g_peers;

} // namespace

SettledScanClock::Peer::Peer(std::function<bool()> settled) : m_settled(std::move(settled))
{
    std::lock_guard lock(g_peersMutex);
    g_peers.push_back(this);
}

SettledScanClock::Peer::~Peer()
{
    std::lock_guard lock(g_peersMutex);
    g_peers.erase(std::find(g_peers.begin(), g_peers.end(), this));
}

bool SettledScanClock::peersSettled()
{
    std::lock_guard lock(g_peersMutex);
    // True with no peers, so time then advances at every pause. The callbacks run under the lock,
    // which keeps their peers registered; they must not create or destroy a Peer.
    return std::all_of(g_peers.begin(), g_peers.end(), [](const Peer *peer) { return peer->m_settled(); });
}

void SettledScanClock::pause(int milliseconds)
{
    if (peersSettled())
        m_now.fetch_add(quint32(milliseconds));
    // A short real pause, so that the scan's thread leaves the others the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
