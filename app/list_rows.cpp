#include "app/list_rows.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "app/folder_walk.h"
#include "app/results_texts.h"
#include "formats/checksum_list.h"
#include "runtime/files.h"

namespace {

std::string Folded(std::string_view name) {
    std::string folded(name);
    std::ranges::transform(folded, folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

// Whether the name gives its own place, not one under the list's folder: "C:\...", "\\server\...",
// "\..." or one that climbs out with "..".
bool OutsideTheFolder(std::string_view name) {
    return (name.size() > 1 && name[1] == ':') || name.starts_with('\\') ||
           name.starts_with("..\\") || name.find("\\..\\") != std::string_view::npos;
}

// The listed files, each waiting with its checksum, with the malformed lines counted and a read
// failure's reason.
ListRows ListedRows(std::string_view listPath, std::string_view folder) {
    ListRows listed;
    const FileOpening opening = OpenFileForReading(listPath);
    if (opening.number == 0) {
        listed.failureReason = opening.failureReason;
        return listed;
    }
    ListLineReader lines([&opening](std::span<std::uint8_t> destination) {
        FileReading reading = ReadFileBytes(opening.number, destination);
        return ListChunk{reading.count, std::move(reading.failureReason)};
    });
    while (const std::optional<ListLine> line = lines.Next()) {
        std::optional<ChecksumLine> file = ListedFile(*line);
        if (!file) {
            ++listed.malformed;
            continue;
        }
        std::ranges::replace(file->name, '/', '\\');
        const std::string path =
            OutsideTheFolder(file->name) ? file->name : JoinedPath(folder, file->name);
        listed.rows.push_back({.name = std::move(file->name), .path = path, .listed = file->crc});
    }
    CloseFile(opening.number);
    listed.failureReason = lines.Error();
    return listed;
}

}  // namespace

bool IsChecksumList(std::string_view path) {
    return path.size() > kListExtension.size() &&
           Folded(path.substr(path.size() - kListExtension.size())) == kListExtension;
}

ListRows RowsOfList(std::string_view listPath) {
    const std::string folder = ParentFolder(listPath);
    ListRows list = ListedRows(listPath, folder);
    if (!list.failureReason.empty()) {
        return list;
    }
    std::set<std::string, std::less<>> named;
    for (const ResultRow& row : list.rows) {
        named.insert(Folded(row.name));
    }
    std::map<std::string, std::string, std::less<>> present;  // the path of each name found
    std::vector<std::string> notWalked;  // names under which a listed file may still be
    std::vector<ResultRow> others;
    const std::string listName = Folded(listPath.substr(listPath.find_last_of('\\') + 1));
    for (ResultRow& row : RowsUnderFolder(folder)) {
        const std::string name = Folded(row.name);
        if (row.status == RowStatus::kWaiting) {
            present.emplace(name, row.path);
            if (named.contains(name) || name == listName) {
                continue;
            }
            row.status = RowStatus::kNotInList;
        } else {
            notWalked.push_back(name + '\\');
        }
        others.push_back(std::move(row));
    }
    for (ResultRow& row : list.rows) {
        const std::string name = Folded(row.name);
        if (const auto found = present.find(name); found != present.end()) {
            // Spelled as the disk spells it, whatever case the list gives.
            row.path = found->second;
            continue;
        }
        const bool mayBeThere = OutsideTheFolder(row.name) ||
                                std::ranges::any_of(notWalked, [&name](const std::string& prefix) {
                                    return name.starts_with(prefix);
                                });
        if (!mayBeThere) {
            row.status = RowStatus::kMissing;
        }
    }
    list.rows.insert(list.rows.end(), std::make_move_iterator(others.begin()),
                     std::make_move_iterator(others.end()));
    return list;
}
