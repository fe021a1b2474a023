#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>

// A UDP socket that receives one stream: unicast on a port, or a multicast group joined (with a
// source for source-specific multicast, on the interface of a local address), with the receive
// buffer asked for and the drops the system counts for it.

struct UdpEndpoint {
    std::string group;             // empty for unicast on any local address
    std::string source;            // empty: any source
    std::string interfaceAddress;  // empty: the interface the system picks
    std::uint16_t port = 0;
    std::size_t bufferBytes = 0;  // 0: the system's default
};

// What the socket became, for the line that says what was joined.
struct JoinedSocket {
    bool ipv6 = false;
    bool multicast = false;          // a group was joined
    std::string localAddress;        // the address bound to
    std::size_t bufferAsked = 0;     // 0 when none was asked for
    std::size_t bufferObtained = 0;  // as the system reports it
    bool bufferCapped = false;       // the system gave less than asked for
    std::string bufferHint;          // how to raise the system's cap, when capped
    std::string dropCounterNames;    // which system counters LocalDrops reads
};

struct ReceivedDatagram {
    std::size_t size = 0;
    std::string sender;  // "ADDRESS:PORT", or "[ADDRESS]:PORT" for IPv6
};

class NetworkInput {
  public:
    // Opens, binds and joins; returns the system's reason when one of them fails.
    static std::variant<std::unique_ptr<NetworkInput>, std::string> Open(
        const UdpEndpoint& endpoint);
    ~NetworkInput();
    NetworkInput(const NetworkInput&) = delete;
    NetworkInput& operator=(const NetworkInput&) = delete;

    const JoinedSocket& Joined() const;

    // The next datagram sent to the endpoint's group (or, for unicast, to the port), waiting at
    // most timeout; nullopt when none came in time or a signal cut the wait short. Datagrams to
    // other groups on the same port, which the socket also receives, are skipped. A datagram
    // longer than buffer is cut to it.
    std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer,
                                            std::chrono::milliseconds timeout);

    // Leaves the group and joins it again, so that routers and switches that forgot the
    // membership hear of it anew; nothing for unicast.
    void Rejoin();

    // The datagrams the system dropped for this socket since it was opened (or, where the
    // system counts drops only for all sockets together, since then on all of them).
    std::uint64_t LocalDrops();

    struct Socket;

  private:
    explicit NetworkInput(std::unique_ptr<Socket> socket);
    std::unique_ptr<Socket> socket_;
};
