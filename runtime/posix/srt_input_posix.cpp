#include <srt/srt.h>

#include <cstring>

#include "runtime/socket_address.h"
#include "runtime/srt_input.h"

namespace {

std::string LibraryReason(std::string_view what) {
    return std::string(what) + ": " + srt_getlasterror_str();
}

// How long a caller waits for the listener before that call is given up.
constexpr int kConnectMilliseconds = 2000;

}  // namespace

bool SrtAvailable() {
    return true;
}

struct SrtInput::Link {
    ~Link() {
        Close(connection);
        Close(listening);
        srt_cleanup();
    }

    static void Close(SRTSOCKET& socket) {
        if (socket != SRT_INVALID_SOCK) {
            srt_close(socket);
            socket = SRT_INVALID_SOCK;
        }
    }

    // A new socket with the options every socket of the link gets before it connects; the
    // reason when that fails.
    std::string Create(SRTSOCKET& socket) const {
        socket = srt_create_socket();
        if (socket == SRT_INVALID_SOCK) {
            return LibraryReason("opening an SRT socket");
        }
        const int connectTime = kConnectMilliseconds;
        if (srt_setsockflag(socket, SRTO_CONNTIMEO, &connectTime, sizeof connectTime) != 0) {
            return LibraryReason("setting the connect timeout");
        }
        if (endpoint.latency) {
            const int latency = static_cast<int>(endpoint.latency->count());
            if (srt_setsockflag(socket, SRTO_LATENCY, &latency, sizeof latency) != 0) {
                return LibraryReason("setting the latency");
            }
        }
        if (!endpoint.passphrase.empty() &&
            srt_setsockflag(socket, SRTO_PASSPHRASE, endpoint.passphrase.data(),
                            static_cast<int>(endpoint.passphrase.size())) != 0) {
            return LibraryReason("setting the passphrase");
        }
        return {};
    }

    std::string Call() {
        if (std::string problem = Create(connection); !problem.empty()) {
            return problem;
        }
        if (srt_connect(connection, reinterpret_cast<const sockaddr*>(&address),
                        SocketAddressLength(address)) != 0) {
            std::string problem = LibraryReason("calling " + SocketAddressText(address, true));
            Close(connection);
            return problem;
        }
        AddStatistics();
        return {};
    }

    std::string Listen() {
        if (std::string problem = Create(listening); !problem.empty()) {
            return problem;
        }
        const bool blocking = false;
        srt_setsockflag(listening, SRTO_RCVSYN, &blocking, sizeof blocking);
        if (srt_bind(listening, reinterpret_cast<const sockaddr*>(&address),
                     SocketAddressLength(address)) != 0 ||
            srt_listen(listening, 1) != 0) {
            return LibraryReason("listening on " + SocketAddressText(address, true));
        }
        return {};
    }

    // A caller, if one comes within timeout.
    void Accept(std::chrono::milliseconds timeout) {
        SRTSOCKET ready[1];
        int readyCount = 1;
        const int watch = srt_epoll_create();
        int events = SRT_EPOLL_IN;
        srt_epoll_add_usock(watch, listening, &events);
        const int waited = srt_epoll_wait(watch, ready, &readyCount, nullptr, nullptr,
                                          timeout.count(), nullptr, nullptr, nullptr, nullptr);
        srt_epoll_release(watch);
        if (waited <= 0) {
            return;
        }
        sockaddr_storage caller{};
        int length = sizeof caller;
        connection = srt_accept(listening, reinterpret_cast<sockaddr*>(&caller), &length);
        if (connection != SRT_INVALID_SOCK) {
            const bool blocking = true;
            srt_setsockflag(connection, SRTO_RCVSYN, &blocking, sizeof blocking);
            peer = SocketAddressText(caller, true);
        }
    }

    // Keeps the counters of a connection that ends, so that the totals stay.
    void AddStatistics() {
        if (connection == SRT_INVALID_SOCK) {
            return;
        }
        SRT_TRACEBSTATS now{};
        if (srt_bstats(connection, &now, 0) == 0) {
            current = {now.msRTT, static_cast<std::uint64_t>(now.pktRcvLossTotal),
                       static_cast<std::uint64_t>(now.pktRcvRetrans),
                       static_cast<std::uint64_t>(now.pktRcvDropTotal)};
        }
    }

    void EndConnection() {
        AddStatistics();
        ended.lost += current.lost;
        ended.retransmitted += current.retransmitted;
        ended.dropped += current.dropped;
        current = {};
        Close(connection);
    }

    SrtEndpoint endpoint;
    sockaddr_storage address{};
    SRTSOCKET listening = SRT_INVALID_SOCK;
    SRTSOCKET connection = SRT_INVALID_SOCK;
    std::string peer;
    std::string connectionText;
    SrtStatistics ended;    // of the connections that ended
    SrtStatistics current;  // of the one now, when last read
};

std::variant<std::unique_ptr<SrtInput>, std::string> SrtInput::Open(const SrtEndpoint& endpoint) {
    if (srt_startup() < 0) {
        return LibraryReason("starting SRT");
    }
    auto link = std::make_unique<Link>();
    link->endpoint = endpoint;
    const std::optional<sockaddr_storage> address =
        ParseSocketAddress(endpoint.host.empty() ? "0.0.0.0" : endpoint.host, endpoint.port, true);
    if (!address) {
        return "'" + endpoint.host + "' is no address or host name";
    }
    link->address = *address;
    const std::string problem = endpoint.listener ? link->Listen() : link->Call();
    if (!problem.empty()) {
        return problem;
    }
    link->peer = endpoint.listener ? "" : SocketAddressText(*address, true);
    link->connectionText =
        (endpoint.listener ? "listening on " : "connected to ") + SocketAddressText(*address, true);
    return std::unique_ptr<SrtInput>(new SrtInput(std::move(link)));
}

SrtInput::SrtInput(std::unique_ptr<Link> link) : link_(std::move(link)) {}

SrtInput::~SrtInput() = default;

const std::string& SrtInput::Connection() const {
    return link_->connectionText;
}

std::optional<ReceivedDatagram> SrtInput::Receive(std::span<std::uint8_t> buffer,
                                                  std::chrono::milliseconds timeout) {
    Link& link = *link_;
    if (link.connection == SRT_INVALID_SOCK) {
        if (link.endpoint.listener) {
            link.Accept(timeout);
        } else {
            link.Call();
        }
        return std::nullopt;
    }
    const int wait = static_cast<int>(timeout.count());
    srt_setsockflag(link.connection, SRTO_RCVTIMEO, &wait, sizeof wait);
    const int got = srt_recvmsg(link.connection, reinterpret_cast<char*>(buffer.data()),
                                static_cast<int>(buffer.size()));
    if (got > 0) {
        return ReceivedDatagram{static_cast<std::size_t>(got), link.peer};
    }
    if (const int error = srt_getlasterror(nullptr);
        error != SRT_EASYNCRCV && error != SRT_ETIMEOUT) {
        link.EndConnection();
    }
    return std::nullopt;
}

SrtStatistics SrtInput::Statistics() {
    Link& link = *link_;
    link.AddStatistics();
    return {link.current.rttMilliseconds, link.ended.lost + link.current.lost,
            link.ended.retransmitted + link.current.retransmitted,
            link.ended.dropped + link.current.dropped};
}
