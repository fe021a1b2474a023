#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/file_kind.h"
#include "app/kind_reader.h"

// The table sections of a transport stream, first being its first bytes and reader giving the
// rest; nullopt when the bytes turn out not to be a stream after all. After a stop or a read
// failure (see reader) the result means nothing.
std::optional<StreamFacts> ReadStreamFacts(std::span<const std::uint8_t> first, KindReader& reader);

// The sections of each PID, all its tables together, by PID; tableId means nothing.
std::vector<TableCounts> CountsByPid(const StreamFacts& stream);
