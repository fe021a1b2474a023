#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/sock_diag.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/network_input.h"
#include "runtime/socket_address.h"

namespace {

std::string Reason(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The index of the interface that holds address, for the IPv6 join, which names interfaces
// by index; 0 when none does.
unsigned InterfaceIndexOf(const sockaddr_storage& address) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return 0;
    }
    unsigned index = 0;
    for (const ifaddrs* entry = list; entry != nullptr && index == 0; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET6) {
            continue;
        }
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
        if (std::memcmp(&in6->sin6_addr, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr,
                        sizeof in6->sin6_addr) == 0) {
            index = if_nametoindex(entry->ifa_name);
        }
    }
    freeifaddrs(list);
    return index;
}

}  // namespace

struct NetworkInput::Socket {
    ~Socket() {
        if (fd >= 0) {
            close(fd);
        }
    }

    // Joins the group, or leaves it: what is wrong, or "".
    std::string Membership(bool join) {
        if (group.ss_family == AF_INET) {
            const in_addr interface =
                local ? reinterpret_cast<const sockaddr_in&>(*local).sin_addr : in_addr{INADDR_ANY};
            const in_addr groupAddress = reinterpret_cast<sockaddr_in&>(group).sin_addr;
            if (source) {
                const ip_mreq_source request{groupAddress, interface,
                                             reinterpret_cast<sockaddr_in&>(*source).sin_addr};
                return Set(IPPROTO_IP, join ? IP_ADD_SOURCE_MEMBERSHIP : IP_DROP_SOURCE_MEMBERSHIP,
                           request);
            }
            const ip_mreq request{groupAddress, interface};
            return Set(IPPROTO_IP, join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP, request);
        }
        const unsigned index = local ? InterfaceIndexOf(*local) : 0;
        if (local && index == 0) {
            return "no interface holds the address " + SocketAddressText(*local, false);
        }
        if (source) {
            group_source_req request{};
            request.gsr_interface = index;
            std::memcpy(&request.gsr_group, &group, sizeof group);
            std::memcpy(&request.gsr_source, &*source, sizeof *source);
            return Set(IPPROTO_IPV6, join ? MCAST_JOIN_SOURCE_GROUP : MCAST_LEAVE_SOURCE_GROUP,
                       request);
        }
        group_req request{};
        request.gr_interface = index;
        std::memcpy(&request.gr_group, &group, sizeof group);
        return Set(IPPROTO_IPV6, join ? MCAST_JOIN_GROUP : MCAST_LEAVE_GROUP, request);
    }

    template <typename Request>
    std::string Set(int level, int name, const Request& request) {
        return setsockopt(fd, level, name, &request, sizeof request) == 0
                   ? ""
                   : Reason("joining the group");
    }

    // The header's destination, from IP_PKTINFO or IPV6_PKTINFO, and the drop counter that
    // SO_RXQ_OVFL hands with each datagram.
    bool ForUs(msghdr& message) {
        bool matches = !filtered;
        for (cmsghdr* part = CMSG_FIRSTHDR(&message); part != nullptr;
             part = CMSG_NXTHDR(&message, part)) {
            if (part->cmsg_level == SOL_SOCKET && part->cmsg_type == SO_RXQ_OVFL) {
                std::uint32_t drops = 0;
                std::memcpy(&drops, CMSG_DATA(part), sizeof drops);
                overflowDrops = drops;
            } else if (part->cmsg_level == IPPROTO_IP && part->cmsg_type == IP_PKTINFO) {
                in_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(part), sizeof info);
                matches = matches || SameHost(group, &info.ipi_addr);
            } else if (part->cmsg_level == IPPROTO_IPV6 && part->cmsg_type == IPV6_PKTINFO) {
                in6_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(part), sizeof info);
                matches = matches || SameHost(group, &info.ipi6_addr);
            }
        }
        return matches;
    }

    int fd = -1;
    sockaddr_storage group{};  // or the local address bound to, for unicast
    std::optional<sockaddr_storage> source;
    std::optional<sockaddr_storage> local;  // the interface's address to join on
    bool multicast = false;
    bool filtered = false;  // whether datagrams to other addresses are skipped
    std::uint64_t overflowDrops = 0;
    JoinedSocket joined;
};

std::variant<std::unique_ptr<NetworkInput>, std::string> NetworkInput::Open(
    const UdpEndpoint& endpoint) {
    auto socket = std::make_unique<Socket>();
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
    socket->fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (socket->fd < 0) {
        return Reason("opening a UDP socket");
    }
    const int fd = socket->fd;
    const int on = 1;
    // Other monitors and receivers of the same group may share the port.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(fd, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
    if (family == AF_INET) {
        setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    } else {
        setsockopt(fd, IPPROTO_IPV6, IPV6_RECVPKTINFO, &on, sizeof on);
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    }
    if (endpoint.bufferBytes != 0) {
        const int asked = static_cast<int>(std::min<std::size_t>(endpoint.bufferBytes, 1U << 30));
        if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked) != 0) {
            return Reason("setting the receive buffer");
        }
    }
    int obtained = 0;
    socklen_t length = sizeof obtained;
    getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &obtained, &length);
    // Linux doubles what is asked for, for its own bookkeeping, and reports the double: a
    // buffer below what was asked for was capped at net.core.rmem_max.
    JoinedSocket& joined = socket->joined;
    joined = DescribeSocket(endpoint, addresses, static_cast<std::size_t>(obtained));
    joined.bufferHint =
        "raise the cap with: sysctl -w net.core.rmem_max=" + std::to_string(endpoint.bufferBytes);
    joined.dropCounterNames = "SO_MEMINFO drops, SO_RXQ_OVFL";

    // Bound to the wildcard address, as a multicast receiver must be on every system, so the
    // destination of each datagram is checked here.
    const sockaddr_storage& bound = addresses.bound;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&bound), SocketAddressLength(bound)) != 0) {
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
        sockaddr_storage sender{};
        iovec part{buffer.data(), buffer.size()};
        alignas(cmsghdr) char control[256];
        msghdr message{};
        message.msg_name = &sender;
        message.msg_namelen = sizeof sender;
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = recvmsg(socket_->fd, &message, MSG_DONTWAIT);
        if (got >= 0) {
            if (socket_->ForUs(message)) {
                return ReceivedDatagram{static_cast<std::size_t>(got),
                                        SocketAddressText(sender, true)};
            }
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return std::nullopt;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd waiting{socket_->fd, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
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
    std::uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof memory;
    if (getsockopt(socket_->fd, SOL_SOCKET, SO_MEMINFO, memory, &length) == 0 &&
        length >= sizeof(std::uint32_t) * (SK_MEMINFO_DROPS + 1)) {
        return std::max<std::uint64_t>(memory[SK_MEMINFO_DROPS], socket_->overflowDrops);
    }
    return socket_->overflowDrops;
}
