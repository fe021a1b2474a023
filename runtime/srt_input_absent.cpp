#include "runtime/srt_input.h"

// The body of builds without the SRT library: nothing opens.

bool SrtAvailable() {
    return false;
}

struct SrtInput::Link {};

std::variant<std::unique_ptr<SrtInput>, std::string> SrtInput::Open(const SrtEndpoint&) {
    return std::string("this build of quilmar-crc has no SRT");
}

SrtInput::SrtInput(std::unique_ptr<Link> link) : link_(std::move(link)) {}

SrtInput::~SrtInput() = default;

const std::string& SrtInput::Connection() const {
    static const std::string none;
    return none;
}

std::optional<ReceivedDatagram> SrtInput::Receive(std::span<std::uint8_t>,
                                                  std::chrono::milliseconds) {
    return std::nullopt;
}

SrtStatistics SrtInput::Statistics() {
    return {};
}
