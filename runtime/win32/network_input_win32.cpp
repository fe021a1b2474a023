// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <mswsock.h>
#include <iphlpapi.h>
// clang-format on

#include <cstring>

#include "runtime/network_input.h"
#include "runtime/socket_address.h"
#include "runtime/win32/system_error_text.h"

namespace {

std::string Reason(std::string_view what) {
    return std::string(what) + ": " + SystemErrorText(static_cast<DWORD>(WSAGetLastError()));
}

// Windows counts the datagrams it discards only for all UDP sockets together.
std::uint64_t SystemUdpDiscards(int family) {
    MIB_UDPSTATS stats{};
    if (GetUdpStatisticsEx(&stats, static_cast<ULONG>(family)) != NO_ERROR) {
        return 0;
    }
    return stats.dwInErrors;
}

}  // namespace

struct NetworkInput::Socket {
    ~Socket() {
        if (handle != INVALID_SOCKET) {
            closesocket(handle);
        }
        if (started) {
            WSACleanup();
        }
    }

    // Joins the group, or leaves it: what is wrong, or "".
    std::string Membership(bool join) {
        if (group.ss_family == AF_INET6) {
            if (local) {
                return "an IPv6 group is joined on the interface the system picks here; give no "
                       "interface";
            }
            if (source) {
                GROUP_SOURCE_REQ request{};
                std::memcpy(&request.gsr_group, &group, sizeof group);
                std::memcpy(&request.gsr_source, &*source, sizeof *source);
                return Set(IPPROTO_IPV6, join ? MCAST_JOIN_SOURCE_GROUP : MCAST_LEAVE_SOURCE_GROUP,
                           request);
            }
            IPV6_MREQ request{};
            request.ipv6mr_multiaddr = reinterpret_cast<sockaddr_in6&>(group).sin6_addr;
            return Set(IPPROTO_IPV6, join ? IPV6_ADD_MEMBERSHIP : IPV6_DROP_MEMBERSHIP, request);
        }
        IN_ADDR joinOn{};
        if (local) {
            joinOn = reinterpret_cast<const sockaddr_in&>(*local).sin_addr;
        }
        if (source) {
            IP_MREQ_SOURCE request{};
            request.imr_multiaddr = reinterpret_cast<sockaddr_in&>(group).sin_addr;
            request.imr_sourceaddr = reinterpret_cast<sockaddr_in&>(*source).sin_addr;
            request.imr_interface = joinOn;
            return Set(IPPROTO_IP, join ? IP_ADD_SOURCE_MEMBERSHIP : IP_DROP_SOURCE_MEMBERSHIP,
                       request);
        }
        IP_MREQ request{};
        request.imr_multiaddr = reinterpret_cast<sockaddr_in&>(group).sin_addr;
        request.imr_interface = joinOn;
        return Set(IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, request);
    }

    template <typename Request>
    std::string Set(int level, int name, const Request& request) {
        return setsockopt(handle, level, name, reinterpret_cast<const char*>(&request),
                          sizeof request) == 0
                   ? ""
                   : Reason("joining the group");
    }

    bool ForUs(WSAMSG& message) {
        bool matches = !filtered;
        for (WSACMSGHDR* part = WSA_CMSG_FIRSTHDR(&message); part != nullptr;
             part = WSA_CMSG_NXTHDR(&message, part)) {
            if (part->cmsg_level == IPPROTO_IP && part->cmsg_type == IP_PKTINFO) {
                IN_PKTINFO info{};
                std::memcpy(&info, WSA_CMSG_DATA(part), sizeof info);
                matches = matches || SameHost(group, &info.ipi_addr);
            } else if (part->cmsg_level == IPPROTO_IPV6 && part->cmsg_type == IPV6_PKTINFO) {
                IN6_PKTINFO info{};
                std::memcpy(&info, WSA_CMSG_DATA(part), sizeof info);
                matches = matches || SameHost(group, &info.ipi6_addr);
            }
        }
        return matches;
    }

    bool started = false;
    SOCKET handle = INVALID_SOCKET;
    LPFN_WSARECVMSG receiveMessage = nullptr;
    sockaddr_storage group{};
    std::optional<sockaddr_storage> source;
    std::optional<sockaddr_storage> local;  // the interface's address to join on
    bool multicast = false;
    bool filtered = false;
    std::uint64_t discardsAtOpen = 0;
    JoinedSocket joined;
};

std::variant<std::unique_ptr<NetworkInput>, std::string> NetworkInput::Open(
    const UdpEndpoint& endpoint) {
    auto socket = std::make_unique<Socket>();
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) {
        return Reason("starting Winsock");
    }
    socket->started = true;
    auto checked = CheckEndpoint(endpoint);
    if (const auto* problem = std::get_if<std::string>(&checked)) {
        return *problem;
    }
    const EndpointAddresses& addresses = std::get<EndpointAddresses>(checked);
    const int family = addresses.group.ss_family;
    socket->group = addresses.group;
    socket->source = addresses.source;
    socket->local = addresses.local;
    socket->multicast = addresses.multicast;
    const bool multicast = addresses.multicast;
    socket->filtered = !endpoint.group.empty();
    socket->handle = ::socket(family, SOCK_DGRAM, IPPROTO_UDP);
    if (socket->handle == INVALID_SOCKET) {
        return Reason("opening a UDP socket");
    }
    const SOCKET handle = socket->handle;
    const DWORD on = 1;
    const auto* onBytes = reinterpret_cast<const char*>(&on);
    setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, onBytes, sizeof on);
    if (family == AF_INET) {
        setsockopt(handle, IPPROTO_IP, IP_PKTINFO, onBytes, sizeof on);
    } else {
        setsockopt(handle, IPPROTO_IPV6, IPV6_PKTINFO, onBytes, sizeof on);
    }
    GUID receiveMessageId = WSAID_WSARECVMSG;
    DWORD returned = 0;
    if (WSAIoctl(handle, SIO_GET_EXTENSION_FUNCTION_POINTER, &receiveMessageId,
                 sizeof receiveMessageId, &socket->receiveMessage, sizeof socket->receiveMessage,
                 &returned, nullptr, nullptr) != 0) {
        return Reason("finding WSARecvMsg");
    }
    if (endpoint.bufferBytes != 0) {
        const int asked = static_cast<int>(std::min<std::size_t>(endpoint.bufferBytes, 1U << 30));
        if (setsockopt(handle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&asked),
                       sizeof asked) != 0) {
            return Reason("setting the receive buffer");
        }
    }
    int obtained = 0;
    int length = sizeof obtained;
    getsockopt(handle, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&obtained), &length);
    JoinedSocket& joined = socket->joined;
    joined = DescribeSocket(endpoint, addresses, static_cast<std::size_t>(obtained));
    joined.bufferHint =
        "ask for less with ?buffer=, or raise the AFD DefaultReceiveWindow in the registry";
    joined.dropCounterNames = "GetUdpStatisticsEx dwInErrors, for all UDP sockets";
    socket->discardsAtOpen = SystemUdpDiscards(family);

    const sockaddr_storage& bound = addresses.bound;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&bound), SocketAddressLength(bound)) != 0) {
        return Reason("binding port " + std::to_string(endpoint.port));
    }
    if (multicast) {
        if (std::string problem = socket->Membership(true); !problem.empty()) {
            return problem;
        }
    }
    return std::unique_ptr<NetworkInput>(new NetworkInput(std::move(socket)));
}

NetworkInput::NetworkInput(std::unique_ptr<Socket> socket) : socket_(std::move(socket)) {}

NetworkInput::~NetworkInput() = default;

const JoinedSocket& NetworkInput::Joined() const {
    return socket_->joined;
}

std::optional<ReceivedDatagram> NetworkInput::Receive(std::span<std::uint8_t> buffer,
                                                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_->handle, &readable);
        timeval wait{};
        if (left.count() > 0) {
            wait.tv_sec = static_cast<long>(left.count() / 1000000);
            wait.tv_usec = static_cast<long>(left.count() % 1000000);
        }
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) {
            return std::nullopt;
        }
        sockaddr_storage sender{};
        WSABUF part{static_cast<ULONG>(buffer.size()), reinterpret_cast<char*>(buffer.data())};
        char control[256];
        WSAMSG message{};
        message.name = reinterpret_cast<sockaddr*>(&sender);
        message.namelen = sizeof sender;
        message.lpBuffers = &part;
        message.dwBufferCount = 1;
        message.Control = {sizeof control, control};
        DWORD got = 0;
        if (socket_->receiveMessage(socket_->handle, &message, &got, nullptr, nullptr) != 0) {
            // A datagram longer than the buffer arrives cut, with WSAEMSGSIZE.
            if (WSAGetLastError() != WSAEMSGSIZE) {
                return std::nullopt;
            }
            got = static_cast<DWORD>(buffer.size());
        }
        if (socket_->ForUs(message)) {
            return ReceivedDatagram{got, SocketAddressText(sender, true)};
        }
    }
}

void NetworkInput::Rejoin() {
    if (socket_->multicast) {
        socket_->Membership(false);
        socket_->Membership(true);
    }
}

std::uint64_t NetworkInput::LocalDrops() {
    const std::uint64_t now = SystemUdpDiscards(socket_->group.ss_family);
    return now > socket_->discardsAtOpen ? now - socket_->discardsAtOpen : 0;
}
