#include "formats/insert_checksum.h"

#include <algorithm>

#include "core/byte_order.h"
#include "formats/address_text.h"

namespace {

// The plan for an input that holds the addresses below end that held says of the checksum's.
InsertionPlan PlanOver(const Insertion& insertion, std::uint64_t end,
                       const std::array<bool, 4>& held) {
    InsertionPlan plan{insertion, {}};
    if (insertion.fill && insertion.address > end) {
        plan.added.push_back({end, insertion.address - end, true});
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::uint64_t address = insertion.address + i;
        if (held[i]) {
            continue;
        }
        AddedRun* last = plan.added.empty() ? nullptr : &plan.added.back();
        if (last != nullptr && !last->fill && last->address + last->length == address) {
            ++last->length;
        } else {
            plan.added.push_back({address, 1, false});
        }
    }
    return plan;
}

}  // namespace

std::array<std::uint8_t, 4> StoredBytes(std::uint32_t value, bool littleEndian) {
    std::array<std::uint8_t, 4> bytes;
    if (littleEndian) {
        StoreLittleEndian32(value, bytes.data());
    } else {
        StoreBigEndian32(value, bytes.data());
    }
    return bytes;
}

std::string InsertionProblem(ImageSpan span, std::uint64_t address, bool inRecords) {
    const std::uint64_t slotEnd = address + 4;
    if (span.start < span.end && address < span.end && span.start < slotEnd) {
        return "the checksum's 4 bytes at " + HexAddress(address) +
               " would lie inside the checksummed span " + SpanText(span);
    }
    if (inRecords && slotEnd > kImageLimit) {
        return "the checksum's 4 bytes at " + HexAddress(address) + " would pass 4 GiB";
    }
    return {};
}

InsertionPlan PlanInsertion(const Insertion& insertion, std::uint64_t size) {
    std::array<bool, 4> held;
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i] = insertion.address + i < size;
    }
    return PlanOver(insertion, size, held);
}

InsertionPlan PlanInsertion(const Insertion& insertion, const MemoryImage& image) {
    std::array<bool, 4> held;
    for (std::size_t i = 0; i < held.size(); ++i) {
        held[i] = image.Written(insertion.address + i);
    }
    return PlanOver(insertion, image.End(), held);
}

void ForEachAddedPiece(
    const InsertionPlan& plan,
    const std::function<void(std::uint64_t address, std::span<const std::uint8_t> bytes)>& take) {
    const Insertion& insertion = plan.insertion;
    std::vector<std::uint8_t> fill;
    for (const AddedRun& run : plan.added) {
        if (!run.fill) {
            take(run.address,
                 std::span(insertion.bytes)
                     .subspan(static_cast<std::size_t>(run.address - insertion.address),
                              static_cast<std::size_t>(run.length)));
            continue;
        }
        fill.assign(static_cast<std::size_t>(std::min<std::uint64_t>(run.length, kFillChunk)),
                    *insertion.fill);
        for (std::uint64_t done = 0; done < run.length; done += fill.size()) {
            const auto part =
                static_cast<std::size_t>(std::min<std::uint64_t>(run.length - done, fill.size()));
            take(run.address + done, std::span(fill).first(part));
        }
    }
}
