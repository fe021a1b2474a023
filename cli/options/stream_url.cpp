#include "cli/options/stream_url.h"

#include <array>
#include <charconv>

#include "cli/options/option_values.h"

namespace {

constexpr std::array<std::pair<std::string_view, StreamScheme>, 3> kSchemes = {{
    {"udp://", StreamScheme::kUdp},
    {"rtp://", StreamScheme::kRtp},
    {"srt://", StreamScheme::kSrt},
}};

std::string_view SchemeName(StreamScheme scheme) {
    for (const auto& [prefix, named] : kSchemes) {
        if (named == scheme) {
            return prefix;
        }
    }
    return {};
}

// The four numbers of a dotted IPv4 address; nullopt for anything else.
std::optional<std::array<unsigned, 4>> Ipv4Parts(std::string_view text) {
    std::array<unsigned, 4> parts{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0) {
            if (at == end || *at != '.') {
                return std::nullopt;
            }
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc() || next == at || parts[i] > 255) {
            return std::nullopt;
        }
        at = next;
    }
    return at == end ? std::optional(parts) : std::nullopt;
}

// "HOST:PORT" or "[HOST]:PORT" into host and port.
std::optional<std::string> SplitHostPort(std::string_view text, StreamUrl& url) {
    std::string_view host;
    std::string_view port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || text.substr(close + 1, 1) != ":") {
            return "an IPv6 address in brackets, then :PORT";
        }
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos) {
            return "ADDRESS:PORT";
        }
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    unsigned number = 0;
    const auto [next, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || next != port.data() + port.size() || number == 0 ||
        number > 65535) {
        return "a port of 1 to 65535";
    }
    url.host = host;
    url.port = static_cast<std::uint16_t>(number);
    return std::nullopt;
}

std::string Unbracketed(std::string_view text) {
    if (text.starts_with('[') && text.ends_with(']')) {
        return std::string(text.substr(1, text.size() - 2));
    }
    return std::string(text);
}

// One "NAME=VALUE" of the query; what is wrong with it, or nullopt.
std::optional<std::string> TakeParameter(std::string_view name, std::string_view value,
                                         StreamUrl& url) {
    const bool srt = url.scheme == StreamScheme::kSrt;
    if (!srt && name == "interface" && !value.empty()) {
        url.interfaceAddress = Unbracketed(value);
    } else if (!srt && name == "buffer") {
        const std::optional<std::uint64_t> bytes = ParseNumber(value, 1U << 30);
        if (!bytes || *bytes == 0) {
            return "buffer takes a number of bytes, 1 to 1073741824";
        }
        url.bufferBytes = static_cast<std::size_t>(*bytes);
    } else if (srt && name == "mode" && (value == "caller" || value == "listener")) {
        url.listener = value == "listener";
    } else if (srt && name == "latency") {
        const std::optional<std::uint64_t> ms = ParseNumber(value, 60'000);
        if (!ms) {
            return "latency takes milliseconds, 0 to 60000";
        }
        url.latency = std::chrono::milliseconds(*ms);
    } else if (srt && name == "passphrase") {
        if (value.size() < 10 || value.size() > 79) {
            return "an SRT passphrase has 10 to 79 characters";
        }
        url.passphrase = value;
    } else {
        return srt ? "SRT takes mode=caller|listener, latency=MS and passphrase=TEXT"
                   : "it takes interface=ADDRESS and buffer=BYTES";
    }
    return std::nullopt;
}

// The warnings of source-specific multicast on IPv4, whose groups are 232.0.0.0/8.
void WarnAboutSourceSpecific(StreamUrl& url) {
    const std::optional<std::array<unsigned, 4>> group = Ipv4Parts(url.host);
    if (!group || (*group)[0] < 224 || (*group)[0] > 239) {
        return;
    }
    if (!url.source.empty() && (*group)[0] != 232) {
        url.warnings.push_back("the group " + url.host +
                               " is given a source, but source-specific groups are in "
                               "232.0.0.0/8: routers may not forward it");
    } else if (url.source.empty() && (*group)[0] == 232) {
        url.warnings.push_back("the group " + url.host +
                               " is source-specific (232.0.0.0/8), but no SOURCE@ is given: "
                               "routers may forward nothing");
    }
}

}  // namespace

bool IsStreamUrl(std::string_view name) {
    for (const auto& scheme : kSchemes) {
        if (name.starts_with(scheme.first)) {
            return true;
        }
    }
    return false;
}

std::variant<StreamUrl, std::string> ParseStreamUrl(const std::string& text) {
    StreamUrl url;
    std::string_view rest = text;
    for (const auto& [prefix, scheme] : kSchemes) {
        if (rest.starts_with(prefix)) {
            url.scheme = scheme;
            rest.remove_prefix(prefix.size());
        }
    }
    const auto invalid = [&](std::string_view why) {
        return "invalid stream '" + text + "' (" + std::string(why) + ")";
    };
    const std::size_t question = rest.find('?');
    std::string_view query =
        question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    rest = rest.substr(0, question);
    const std::size_t at = rest.find('@');
    if (at != std::string_view::npos) {
        if (url.scheme == StreamScheme::kSrt) {
            return invalid("SRT takes no SOURCE@");
        }
        url.source = Unbracketed(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    if (std::optional<std::string> why = SplitHostPort(rest, url)) {
        return invalid(*why);
    }
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return invalid("a query of NAME=VALUE joined by &");
        }
        if (std::optional<std::string> why =
                TakeParameter(pair.substr(0, equals), pair.substr(equals + 1), url)) {
            return invalid(*why);
        }
    }
    if (url.scheme == StreamScheme::kSrt && url.host.empty() && !url.listener) {
        return invalid("a caller needs the listener's HOST");
    }
    if (!url.source.empty() && url.host.empty()) {
        return invalid("a SOURCE@ goes with a GROUP");
    }
    WarnAboutSourceSpecific(url);
    return url;
}

std::string StreamUrlText(const StreamUrl& url) {
    const bool ipv6 = url.host.find(':') != std::string::npos;
    std::string text(SchemeName(url.scheme));
    if (!url.source.empty()) {
        text +=
            (url.source.find(':') != std::string::npos ? "[" + url.source + "]" : url.source) + "@";
    }
    text += (ipv6 ? "[" + url.host + "]" : url.host) + ":" + std::to_string(url.port);
    return text;
}
