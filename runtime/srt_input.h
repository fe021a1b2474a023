#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "runtime/network_input.h"

// A stream received over SRT, as caller or listener, with SRT's own statistics. Builds without
// the SRT library have the same header and say that they have none.

// Whether this build can receive SRT at all.
bool SrtAvailable();

struct SrtEndpoint {
    std::string host;  // the listener to call; for a listener, the local address (empty: any)
    std::uint16_t port = 0;
    bool listener = false;
    std::optional<std::chrono::milliseconds> latency;
    std::string passphrase;  // empty: unencrypted
};

// SRT's own counters of the connection, since it was opened.
struct SrtStatistics {
    double rttMilliseconds = 0;
    std::uint64_t lost = 0;           // packets missing at the receiver
    std::uint64_t retransmitted = 0;  // packets received again after a loss
    std::uint64_t dropped = 0;        // packets that came too late to be passed on
};

class SrtInput {
  public:
    // Calls the listener (waiting at most a few seconds), or starts listening; the library's
    // reason when that fails.
    static std::variant<std::unique_ptr<SrtInput>, std::string> Open(const SrtEndpoint& endpoint);
    ~SrtInput();
    SrtInput(const SrtInput&) = delete;
    SrtInput& operator=(const SrtInput&) = delete;

    // "connected to ADDRESS:PORT" or "listening on ADDRESS:PORT".
    const std::string& Connection() const;

    // The next message of the stream (for live streams, 7 packets), waiting at most timeout.
    // A listener takes a caller that comes meanwhile; a broken connection is called again, or
    // waited for again, on the next calls.
    std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer,
                                            std::chrono::milliseconds timeout);

    // Of every connection so far.
    SrtStatistics Statistics();

    struct Link;

  private:
    explicit SrtInput(std::unique_ptr<Link> link);
    std::unique_ptr<Link> link_;
};
