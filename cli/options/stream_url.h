#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A live stream as --ts names it:
//   udp://[SOURCE@]GROUP:PORT[?interface=ADDRESS][&buffer=BYTES], udp://:PORT (unicast)
//   rtp://... the same, the datagrams led by an RTP header
//   srt://HOST:PORT?mode=caller|listener[&latency=MS][&passphrase=TEXT]
// IPv6 addresses are written in brackets ("udp://[ff3e::1]:5000").

enum class StreamScheme { kUdp, kRtp, kSrt };

struct StreamUrl {
    StreamScheme scheme = StreamScheme::kUdp;
    std::string host;    // the group, the unicast address, or the SRT peer; empty: any address
    std::string source;  // source-specific multicast: the one sender
    std::uint16_t port = 0;
    std::string interfaceAddress;
    std::size_t bufferBytes = 0;                       // 0: the system's default
    bool listener = false;                             // SRT: wait for the caller
    std::optional<std::chrono::milliseconds> latency;  // SRT
    std::string passphrase;                            // SRT
    std::vector<std::string> warnings;                 // about an address that will likely fail
};

// Whether a --ts name is a live stream rather than a file.
bool IsStreamUrl(std::string_view name);

// The URL's parts, or what is wrong with it.
std::variant<StreamUrl, std::string> ParseStreamUrl(const std::string& text);

// The URL as the lines show it, without its passphrase.
std::string StreamUrlText(const StreamUrl& url);
