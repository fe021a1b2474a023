#include "formats/ts_section_facts.h"

#include <algorithm>

#include "formats/ts_packet.h"

namespace {

// Sections kept per packet on average: a section a packet and a few more, whatever else.
constexpr std::size_t kFactsPerPacket = 2;
constexpr std::size_t kPidCount = 8192;

}  // namespace

SectionFacts::SectionFacts() : lastOf_(kPidCount, 0) {}

void SectionFacts::Find(std::span<const std::uint8_t> bytes, const PacketHeaders& headers) {
    for (const Fact& fact : facts_) {
        lastOf_[fact.pid] = 0;
    }
    bytes_ = bytes;
    facts_.clear();
    next_ = 0;
    room_ = headers.Count() * kFactsPerPacket;
    facts_.reserve(room_);
    headers.ForEachPacket([&](const std::uint8_t* packet) { FindInPacket(packet); });
}

void SectionFacts::FindInPacket(const std::uint8_t* bytes) {
    const TsPacket packet = ParseTsPacket(bytes);
    if (packet.transportError || !packet.unitStart || packet.payload.empty()) {
        return;
    }
    const std::size_t pointer = packet.payload[0];
    if (pointer >= packet.payload.size()) {
        return;
    }
    std::span<const std::uint8_t> rest = packet.payload.subspan(1 + pointer);
    while (!rest.empty() && rest[0] != kStuffingByte && facts_.size() < room_) {
        const SectionFrame frame = FrameSection(rest);
        if (frame.kind != SectionFrame::Kind::kWhole) {
            return;
        }
        const std::span<const std::uint8_t> section = rest.first(frame.header.Size());
        facts_.push_back({section.data(), section.size(), packet.pid, CrcFor(section, packet.pid)});
        lastOf_[packet.pid] = static_cast<std::uint32_t>(facts_.size());
        rest = rest.subspan(section.size());
    }
}

// Tables repeat: the CRC of a copy of the PID's last section here is that one's.
SectionCrc SectionFacts::CrcFor(std::span<const std::uint8_t> section, std::uint16_t pid) {
    if (const std::uint32_t last = lastOf_[pid]; last != 0) {
        const Fact& fact = facts_[last - 1];
        if (std::equal(section.begin(), section.end(), fact.at, fact.at + fact.size)) {
            return fact.crc;
        }
    }
    return CheckSectionCrc(section);
}

const SectionCrc* SectionFacts::CrcOf(std::span<const std::uint8_t> section) {
    // A section put together from several packets lies elsewhere in memory.
    const auto place = reinterpret_cast<std::uintptr_t>(section.data());
    const auto first = reinterpret_cast<std::uintptr_t>(bytes_.data());
    if (place < first || place - first >= bytes_.size()) {
        return nullptr;
    }
    // The facts passed since the last section asked for are few: they are galloped over, each
    // step a load of memory written on another core.
    const auto before = [](const Fact& fact, const std::uint8_t* at) { return fact.at < at; };
    std::size_t step = 1;
    while (next_ + step < facts_.size() && before(facts_[next_ + step], section.data())) {
        step *= 2;
    }
    const auto found = std::lower_bound(
        facts_.begin() + static_cast<std::ptrdiff_t>(next_ + step / 2),
        facts_.begin() + static_cast<std::ptrdiff_t>(std::min(next_ + step + 1, facts_.size())),
        section.data(), before);
    next_ = static_cast<std::size_t>(found - facts_.begin());
    if (found == facts_.end() || found->at != section.data() || found->size != section.size()) {
        return nullptr;
    }
    return &found->crc;
}
