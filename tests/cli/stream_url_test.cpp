// The URLs of live streams: their parts, what is refused, and the source-specific warnings.
#include "cli/options/stream_url.h"

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    const char* text;
    StreamScheme scheme;
    const char* host;
    const char* source;
    std::uint16_t port;
    const char* interfaceAddress;
    std::size_t buffer;
    std::size_t warnings;
};

TEST(StreamUrlTest, ThePartsOfEachForm) {
    const UrlCase cases[] = {
        {"udp://239.1.1.1:5000", StreamScheme::kUdp, "239.1.1.1", "", 5000, "", 0, 0},
        {"udp://:1234", StreamScheme::kUdp, "", "", 1234, "", 0, 0},
        {"rtp://10.0.0.9@232.1.2.3:5004?interface=10.0.0.1&buffer=16777216", StreamScheme::kRtp,
         "232.1.2.3", "10.0.0.9", 5004, "10.0.0.1", 16777216, 0},
        {"udp://[2001:db8::1]@[ff3e::1234]:6000", StreamScheme::kUdp, "ff3e::1234", "2001:db8::1",
         6000, "", 0, 0},
        {"udp://10.0.0.9@239.1.1.1:5000", StreamScheme::kUdp, "239.1.1.1", "10.0.0.9", 5000, "", 0,
         1},
        {"udp://232.1.1.1:5000", StreamScheme::kUdp, "232.1.1.1", "", 5000, "", 0, 1},
        {"srt://192.0.2.5:9000?mode=caller&latency=200", StreamScheme::kSrt, "192.0.2.5", "", 9000,
         "", 0, 0},
        {"srt://:9000?mode=listener", StreamScheme::kSrt, "", "", 9000, "", 0, 0},
    };
    for (const UrlCase& c : cases) {
        const auto parsed = ParseStreamUrl(c.text);
        ASSERT_TRUE(std::holds_alternative<StreamUrl>(parsed)) << std::get<std::string>(parsed);
        const StreamUrl& url = std::get<StreamUrl>(parsed);
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.source, c.source) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.interfaceAddress, c.interfaceAddress) << c.text;
        EXPECT_EQ(url.bufferBytes, c.buffer) << c.text;
        EXPECT_EQ(url.warnings.size(), c.warnings) << c.text;
    }
}

TEST(StreamUrlTest, WhatIsRefusedSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"udp://239.1.1.1", "ADDRESS:PORT"},
        {"udp://239.1.1.1:0", "a port of 1 to 65535"},
        {"udp://239.1.1.1:65536", "a port of 1 to 65535"},
        {"udp://[ff3e::1:5000", "an IPv6 address in brackets, then :PORT"},
        {"udp://239.1.1.1:5000?buffer=0", "buffer takes a number of bytes"},
        {"udp://239.1.1.1:5000?ttl=1", "it takes interface=ADDRESS and buffer=BYTES"},
        {"udp://239.1.1.1:5000?buffer", "a query of NAME=VALUE joined by &"},
        {"udp://10.0.0.1@:5000", "a SOURCE@ goes with a GROUP"},
        {"srt://:9000", "a caller needs the listener's HOST"},
        {"srt://h@192.0.2.5:9000", "SRT takes no SOURCE@"},
        {"srt://192.0.2.5:9000?passphrase=short", "10 to 79 characters"},
    };
    for (const auto& [text, why] : cases) {
        const auto parsed = ParseStreamUrl(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        EXPECT_NE(std::get<std::string>(parsed).find(why), std::string::npos)
            << text << ": " << std::get<std::string>(parsed);
    }
}

TEST(StreamUrlTest, TheShownUrlHasNoQuery) {
    const auto parsed = ParseStreamUrl("udp://[2001:db8::1]@[ff3e::1]:6000?buffer=100");
    EXPECT_EQ(StreamUrlText(std::get<StreamUrl>(parsed)), "udp://[2001:db8::1]@[ff3e::1]:6000");
}

}  // namespace
