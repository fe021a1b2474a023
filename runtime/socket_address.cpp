#include "runtime/socket_address.h"

#ifndef _WIN32
#include <arpa/inet.h>
#include <netdb.h>
#endif

#include <cstring>

std::optional<sockaddr_storage> ParseSocketAddress(const std::string& text, std::uint16_t port,
                                                   bool names) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = names ? 0 : AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0) {
        return std::nullopt;
    }
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (address.ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in&>(address).sin_port = htons(port);
    } else {
        reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(port);
    }
    return address;
}

bool IsMulticastAddress(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        const std::uint32_t host =
            ntohl(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr);
        return host >> 28 == 0xE;
    }
    return reinterpret_cast<const sockaddr_in6&>(address).sin6_addr.s6_addr[0] == 0xFF;
}

std::string SocketAddressText(const sockaddr_storage& address, bool withPort) {
    char host[INET6_ADDRSTRLEN] = {};
    std::uint16_t port = 0;
    const bool ipv4 = address.ss_family == AF_INET;
    if (ipv4) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &in.sin_addr, host, sizeof host);
        port = ntohs(in.sin_port);
    } else {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, host, sizeof host);
        port = ntohs(in6.sin6_port);
    }
    // Appended piece by piece: GCC 12 warns falsely of overlapping copies in a chain of +.
    std::string text;
    text.reserve(sizeof host + 8);
    if (withPort && !ipv4) {
        text += "[";
    }
    text += host;
    if (withPort) {
        text += ipv4 ? ":" : "]:";
        text += std::to_string(port);
    }
    return text;
}

bool SameHost(const sockaddr_storage& address, const void* destination) {
    if (address.ss_family == AF_INET) {
        return std::memcmp(&reinterpret_cast<const sockaddr_in&>(address).sin_addr, destination,
                           sizeof(in_addr)) == 0;
    }
    return std::memcmp(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, destination,
                       sizeof(in6_addr)) == 0;
}

std::variant<EndpointAddresses, std::string> CheckEndpoint(const UdpEndpoint& endpoint) {
    EndpointAddresses addresses;
    const std::string groupText = endpoint.group.empty() ? "0.0.0.0" : endpoint.group;
    const std::optional<sockaddr_storage> group = ParseSocketAddress(groupText, endpoint.port);
    if (!group) {
        return "'" + groupText + "' is no IPv4 or IPv6 address";
    }
    addresses.group = *group;
    if (!endpoint.source.empty()) {
        addresses.source = ParseSocketAddress(endpoint.source, 0);
        if (!addresses.source || addresses.source->ss_family != group->ss_family) {
            return "the source '" + endpoint.source + "' is no address of the group's family";
        }
    }
    if (!endpoint.interfaceAddress.empty()) {
        addresses.local = ParseSocketAddress(endpoint.interfaceAddress, 0);
        if (!addresses.local || addresses.local->ss_family != group->ss_family) {
            return "the interface address " + endpoint.interfaceAddress +
                   " is no address of the group's family";
        }
    }
    addresses.multicast = IsMulticastAddress(*group);
    addresses.bound = *group;
    if (addresses.multicast && group->ss_family == AF_INET) {
        reinterpret_cast<sockaddr_in&>(addresses.bound).sin_addr.s_addr = htonl(INADDR_ANY);
    } else if (addresses.multicast) {
        reinterpret_cast<sockaddr_in6&>(addresses.bound).sin6_addr = in6addr_any;
    }
    return addresses;
}

JoinedSocket DescribeSocket(const UdpEndpoint& endpoint, const EndpointAddresses& addresses,
                            std::size_t obtained) {
    JoinedSocket joined;
    joined.ipv6 = addresses.group.ss_family == AF_INET6;
    joined.multicast = addresses.multicast;
    joined.localAddress = endpoint.interfaceAddress.empty()
                              ? SocketAddressText(addresses.bound, false)
                              : endpoint.interfaceAddress;
    joined.bufferAsked = endpoint.bufferBytes;
    joined.bufferObtained = obtained;
    joined.bufferCapped = obtained < endpoint.bufferBytes;
    return joined;
}
