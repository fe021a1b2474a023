#include "app/result_export.h"

#include "app/folder_walk.h"
#include "app/results_texts.h"
#include "core/crc32.h"
#include "formats/checksum_line.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// A field quoted when it holds what would end it.
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

template <typename Fields>
void AppendCsvLine(std::string& csv, const Fields& fields) {
    std::string_view separator;
    for (const std::string_view field : fields) {
        csv.append(separator).append(CsvField(field));
        separator = ",";
    }
    csv.append(kLineBreak);
}

}  // namespace

std::string ListText(std::span<const ResultRow> rows, bool tagged, std::string_view namePrefix) {
    std::string text;
    for (const ResultRow& row : rows) {
        if (row.crc) {
            // Windows names hold no backslash of their own: it separates folders.
            text.append(
                    FormatChecksumLine(*row.crc, std::string(namePrefix) + row.name, tagged, false))
                .append(kLineBreak);
        }
    }
    return text;
}

ListPlace ListPlaceOf(std::string_view folder) {
    const std::string parent = ParentFolder(folder);
    if (parent == folder) {
        // A drive's root has nothing beside it: the list goes into it.
        return {JoinedPath(folder, std::string(kDriveListName) + std::string(kListExtension)), {}};
    }
    std::string name(folder.substr(folder.find_last_of('\\') + 1));
    return {JoinedPath(parent, name + std::string(kListExtension)), name + '\\'};
}

std::string CsvText(std::span<const ResultRow> rows) {
    std::string csv = "\xEF\xBB\xBF";
    AppendCsvLine(csv, kResultColumnTitles);
    for (const ResultRow& row : rows) {
        AppendCsvLine(csv, RowCells(row));
    }
    return csv;
}

std::vector<std::string> RowCells(const ResultRow& row) {
    return {row.name, row.size < 0 ? std::string() : std::to_string(row.size),
            row.crc ? FormatChecksum(*row.crc) : std::string(), StatusText(row), row.kind};
}

std::string CsvPathOf(std::string_view listPath) {
    std::string path(listPath);
    if (path.ends_with(kListExtension)) {
        path.resize(path.size() - kListExtension.size());
    }
    return path + ".csv";
}
