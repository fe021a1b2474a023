#pragma once

// The socket addresses of the network inputs, on POSIX systems and on Winsock alike: parsed from
// text, told apart, and written as the lines show them. Only the network inputs' bodies include
// it.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "runtime/network_input.h"

// A numeric IPv4 or IPv6 address with port; with names, a host name too.
std::optional<sockaddr_storage> ParseSocketAddress(const std::string& text, std::uint16_t port,
                                                   bool names = false);

bool IsMulticastAddress(const sockaddr_storage& address);

// "ADDRESS", or with its port "ADDRESS:PORT" and "[ADDRESS]:PORT" for IPv6.
std::string SocketAddressText(const sockaddr_storage& address, bool withPort);

// Whether destination (an in_addr or in6_addr, of address's family) is address's host.
bool SameHost(const sockaddr_storage& address, const void* destination);

inline int SocketAddressLength(const sockaddr_storage& address) {
    return address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
}

// The addresses of a UDP endpoint, checked: the group (or the unicast address) with the port,
// the source and the interface's address in its family, and the address to bind: the wildcard
// one for a group, as a multicast receiver must bind on every system.
struct EndpointAddresses {
    sockaddr_storage group{};
    std::optional<sockaddr_storage> source;
    std::optional<sockaddr_storage> local;
    sockaddr_storage bound{};
    bool multicast = false;
};

// The addresses, or what is wrong with them.
std::variant<EndpointAddresses, std::string> CheckEndpoint(const UdpEndpoint& endpoint);

// What the start line says of a socket opened on addresses, obtained being its receive buffer
// as the system reports it.
JoinedSocket DescribeSocket(const UdpEndpoint& endpoint, const EndpointAddresses& addresses,
                            std::size_t obtained);
