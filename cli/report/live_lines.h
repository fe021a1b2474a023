#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "formats/live_events.h"
#include "formats/live_intervals.h"
#include "runtime/network_input.h"

// The lines of watching a live stream, as text or, with --json, one JSON object a line: what was
// joined, one line per interval, and the events.

// What the start line says of the stream besides the socket.
struct LiveStart {
    std::string url;       // as the user reads it, without a passphrase
    std::string protocol;  // "UDP", "RTP" or "SRT"
    std::string group;     // the group, or the unicast address; empty for any address
    std::string source;    // empty: any source
    std::uint16_t port = 0;
};

// The time of a line: UTC, to the millisecond, "2027-01-02T17:10:05.250Z".
std::string WallTimeText(std::chrono::system_clock::time_point time);

std::string StartLine(const LiveStart& start, const JoinedSocket& joined, bool json);

// connection: "connected to ADDRESS:PORT" or "listening on ADDRESS:PORT".
std::string SrtStartLine(const LiveStart& start, const std::string& connection, bool json);

// The warning that the system capped the receive buffer asked for, for standard error.
std::string CappedBufferWarning(const JoinedSocket& joined);

// The counters that only some protocols have.
struct ProtocolFields {
    bool rtp = false;                          // the RTP sequence counters
    std::optional<double> srtRttMilliseconds;  // SRT's round trip time and counters
};

std::string IntervalLine(const std::string& time, const IntervalFigures& figures,
                         const ProtocolFields& fields, bool json);

std::string EventLine(const std::string& time, const LiveEvent& event, bool json);
