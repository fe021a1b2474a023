#include "formats/checksum_list.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t kChunkSize = std::size_t{64} << 10;

}  // namespace

ListLineReader::ListLineReader(ListSource source)
    : source_(std::move(source)), chunk_(kChunkSize) {}

bool ListLineReader::Fill() {
    if (!error_.empty()) {
        return false;
    }
    position_ = 0;
    const ListChunk reading =
        source_({reinterpret_cast<std::uint8_t*>(chunk_.data()), chunk_.size()});
    end_ = reading.count;
    if (end_ == 0) {
        error_ = reading.failureReason;
    }
    return end_ > 0;
}

std::optional<ListLine> ListLineReader::Next() {
    line_.clear();
    ListLine line;
    bool sawAny = false;
    for (;;) {
        if (position_ == end_ && !Fill()) {
            if (!sawAny) {
                return std::nullopt;
            }
            break;
        }
        sawAny = true;
        const char* start = chunk_.data() + position_;
        const char* stop = chunk_.data() + end_;
        const void* found = std::memchr(start, '\n', end_ - position_);
        const char* lineFeed = found != nullptr ? static_cast<const char*>(found) : stop;
        const auto piece = static_cast<std::size_t>(lineFeed - start);
        // Room for a byte-order mark and the CR of a CR LF beyond the longest line.
        if (!line.tooLong && line_.size() + piece > kMaxListLine + 4) {
            line.tooLong = true;
            line_.clear();
        }
        if (!line.tooLong) {
            line_.append(start, piece);
        }
        position_ += piece;
        if (lineFeed != stop) {
            ++position_;
            break;
        }
    }
    std::string_view text = line_;
    if (first_ && text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    first_ = false;
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    if (text.size() > kMaxListLine) {
        line.tooLong = true;
        text = {};
    }
    line.text = text;
    return line;
}

std::optional<ChecksumLine> ListedFile(const ListLine& line) {
    return line.tooLong ? std::nullopt : ParseChecksumLine(line.text);
}
