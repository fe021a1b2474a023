#include "formats/section_assembler.h"

#include <algorithm>

void SectionAssembler::Take(std::span<const std::uint8_t> payload, bool unitStart,
                            std::uint64_t packet, std::uint64_t offset, SectionSink& sink) {
    if (!unitStart) {
        // A section that ends here leaves stuffing behind it: the next one would start a unit.
        if (inSection_) {
            Continue(payload, sink);
        }
        return;
    }
    const std::size_t pointer = payload.empty() ? payload.size() + 1 : payload[0];
    if (pointer >= payload.size()) {
        sink.PointerPastPacket();
        Interrupt(sink);
        return;
    }
    const std::span<const std::uint8_t> afterPointer = payload.subspan(1);
    if (inSection_) {
        Continue(afterPointer.first(pointer), sink);
        Interrupt(sink);
    }
    // Built here and handed on by reference: a copy of it on the stack, written a field at a
    // time and read back whole, stalls the load on its stores with every section.
    SectionStart start{packet, offset + 1 + pointer, static_cast<std::uint8_t>(pointer)};
    StartSections(afterPointer.subspan(pointer), start, sink);
}

void SectionAssembler::Interrupt(SectionSink& sink) {
    if (inSection_) {
        const std::uint8_t tableId = partial_[0];
        EndSection();
        sink.Incomplete(tableId, start_);
    }
}

void SectionAssembler::StartSections(std::span<const std::uint8_t> bytes, SectionStart& start,
                                     SectionSink& sink) {
    while (!bytes.empty() && bytes[0] != kStuffingByte) {
        const SectionFrame frame = FrameSection(bytes);
        if (frame.kind == SectionFrame::Kind::kBrokenLength) {
            sink.Broken(frame.header, start);
            return;
        }
        if (frame.kind != SectionFrame::Kind::kWhole) {
            break;
        }
        const std::size_t size = frame.header.Size();
        sink.Whole(bytes.first(size), start);
        bytes = bytes.subspan(size);
        start.offset += size;
        start.pointerField.reset();
    }
    if (!bytes.empty() && bytes[0] != kStuffingByte) {
        partial_.assign(bytes.begin(), bytes.end());
        start_ = start;
        inSection_ = true;
    }
}

void SectionAssembler::Continue(std::span<const std::uint8_t> bytes, SectionSink& sink) {
    if (partial_.size() < kSectionHeaderSize) {
        const std::size_t headerPart = std::min(kSectionHeaderSize - partial_.size(), bytes.size());
        partial_.insert(partial_.end(), bytes.begin(), bytes.begin() + headerPart);
        bytes = bytes.subspan(headerPart);
        if (partial_.size() < kSectionHeaderSize) {
            return;
        }
        const SectionFrame frame = FrameSection(partial_);
        if (frame.kind == SectionFrame::Kind::kBrokenLength) {
            EndSection();
            sink.Broken(frame.header, start_);
            return;
        }
    }
    const std::size_t size = ReadSectionHeader(partial_.data()).Size();
    partial_.reserve(size);
    const std::size_t part = std::min(size - partial_.size(), bytes.size());
    partial_.insert(partial_.end(), bytes.begin(), bytes.begin() + part);
    if (partial_.size() == size) {
        sink.Whole(partial_, start_);
        EndSection();
    }
}

// The bytes of a section are held only while it is in progress, and no more than it needs: a
// stream may have a long one in progress on each of 8,192 PIDs, and then on none.
void SectionAssembler::EndSection() {
    inSection_ = false;
    std::vector<std::uint8_t>().swap(partial_);
}
