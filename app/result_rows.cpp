#include "app/result_rows.h"

#include <algorithm>
#include <compare>
#include <string_view>
#include <tuple>

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The separator sorts before every other character, so a folder's files stay together.
std::weak_ordering CompareNames(std::string_view a, std::string_view b) {
    const auto key = [](char c) {
        return c == '\\' ? -1 : static_cast<int>(static_cast<unsigned char>(Folded(c)));
    };
    return std::lexicographical_compare_three_way(
        a.begin(), a.end(), b.begin(), b.end(),
        [&key](char x, char y) { return key(x) <=> key(y); });
}

// By the column, then by name.
std::weak_ordering Compare(const ResultRow& a, const ResultRow& b, ResultColumn column) {
    std::weak_ordering order = std::weak_ordering::equivalent;
    switch (column) {
        case ResultColumn::kName:
            break;
        case ResultColumn::kSize:
            order = a.size <=> b.size;
            break;
        case ResultColumn::kChecksum:
            // Rows without a checksum come last.
            order = std::tuple(!a.crc, a.crc.value_or(0)) <=> std::tuple(!b.crc, b.crc.value_or(0));
            break;
        case ResultColumn::kStatus:
            order = a.status <=> b.status;
            break;
        case ResultColumn::kKind:
            order = a.kind <=> b.kind;
            break;
    }
    return order != 0 ? order : CompareNames(a.name, b.name);
}

}  // namespace

void SortRows(std::vector<ResultRow>& rows, ResultColumn column, bool ascending) {
    std::ranges::stable_sort(rows, [column, ascending](const ResultRow& a, const ResultRow& b) {
        const std::weak_ordering order = Compare(a, b, column);
        return ascending ? order < 0 : order > 0;
    });
}

ResultCounts CountRows(std::span<const ResultRow> rows) {
    ResultCounts counts;
    for (const ResultRow& row : rows) {
        ++counts.total;
        counts.done += row.status != RowStatus::kWaiting ? 1 : 0;
        counts.bytes += row.crc ? std::max<std::int64_t>(row.size, 0) : 0;
        counts.failed += row.status == RowStatus::kFailed ? 1 : 0;
        counts.unreadable += row.status == RowStatus::kUnreadable ? 1 : 0;
        counts.missing += row.status == RowStatus::kMissing ? 1 : 0;
        counts.notInList += row.status == RowStatus::kNotInList ? 1 : 0;
        counts.skipped += row.status == RowStatus::kSkipped ? 1 : 0;
        counts.hiddenOrSystem += row.hiddenOrSystem ? 1 : 0;
    }
    return counts;
}
