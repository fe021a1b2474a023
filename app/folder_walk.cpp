#include "app/folder_walk.h"

#include <algorithm>
#include <utility>

#include "app/results_texts.h"
#include "runtime/files.h"
#include "runtime/folder_entries.h"

namespace {

constexpr char kSeparator = '\\';

std::string LastPart(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparator);
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

// Appends the rows of the folder found at path, named from prefix, and of all below it.
void WalkFolder(const std::string& path, const std::string& prefix, std::vector<ResultRow>& rows) {
    // A stack of folders to list, not recursion: depth is whatever the disk holds.
    std::vector<std::pair<std::string, std::string>> pending{{path, prefix}};
    while (!pending.empty()) {
        auto [folder, shown] = std::move(pending.back());
        pending.pop_back();
        FolderListing listing = ListFolder(folder);
        if (!listing.failureReason.empty()) {
            rows.push_back({.name = shown,
                            .path = folder,
                            .status = RowStatus::kUnreadable,
                            .detail = std::move(listing.failureReason)});
            continue;
        }
        std::ranges::sort(listing.entries, {}, &FolderEntry::name);
        std::vector<std::pair<std::string, std::string>> subfolders;
        for (const FolderEntry& entry : listing.entries) {
            ResultRow row{.name = JoinedPath(shown, entry.name),
                          .path = JoinedPath(folder, entry.name),
                          .hiddenOrSystem = entry.hiddenOrSystem};
            switch (entry.kind) {
                case EntryKind::kFile:
                    row.size = entry.size;
                    rows.push_back(std::move(row));
                    break;
                case EntryKind::kFolder:
                    subfolders.emplace_back(row.path, row.name);
                    break;
                case EntryKind::kJunction:
                case EntryKind::kFolderLink:
                    row.status = RowStatus::kSkipped;
                    row.detail = SkippedLinkReason(entry.kind == EntryKind::kJunction);
                    rows.push_back(std::move(row));
                    break;
            }
        }
        // Reversed onto the stack, so that they are walked in name order.
        pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                       std::make_move_iterator(subfolders.rend()));
    }
}

// Whether path lies below folder: "C:\a" holds "C:\a\b", not "C:\ab".
bool Holds(std::string_view folder, std::string_view path) {
    return path.starts_with(folder) && path.size() > folder.size() &&
           (folder.ends_with(kSeparator) || path[folder.size()] == kSeparator);
}

// The longest folder that holds every path; empty when none does (other drives).
std::string CommonParent(std::span<const std::string> paths) {
    std::string common = ParentFolder(paths.front());
    for (const std::string& path : paths.subspan(1)) {
        while (!common.empty() && !Holds(common, path)) {
            const std::string shorter = ParentFolder(common);
            common = shorter == common ? std::string() : shorter;
        }
    }
    return common;
}

// The name of path below folder.
std::string RelativeName(std::string_view folder, std::string_view path) {
    if (folder.empty()) {
        return std::string(path);
    }
    path.remove_prefix(folder.size());
    if (path.starts_with(kSeparator)) {
        path.remove_prefix(1);
    }
    return std::string(path);
}

}  // namespace

std::string ParentFolder(std::string_view path) {
    const std::size_t separator = path.find_last_of(kSeparator);
    if (separator == std::string_view::npos) {
        return std::string(path);
    }
    // A drive's root keeps its separator: "C:\".
    const bool root =
        path.find(kSeparator) == separator && separator > 0 && path[separator - 1] == ':';
    return std::string(path.substr(0, root ? separator + 1 : separator));
}

std::string JoinedPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string joined(folder);
    if (!joined.ends_with(kSeparator)) {
        joined += kSeparator;
    }
    return joined.append(name);
}

std::vector<ResultRow> RowsUnderFolder(std::string_view folder) {
    std::vector<ResultRow> rows;
    WalkFolder(std::string(folder), {}, rows);
    return rows;
}

std::string FolderOfHandedItems(std::span<const std::string> paths) {
    if (paths.size() == 1 && IsFolder(paths.front())) {
        return paths.front();
    }
    return paths.empty() ? std::string() : CommonParent(paths);
}

std::vector<ResultRow> RowsOfHandedItems(std::span<const std::string> paths) {
    if (paths.size() == 1 && IsFolder(paths.front())) {
        return RowsUnderFolder(paths.front());
    }
    std::vector<ResultRow> rows;
    if (paths.empty()) {
        return rows;
    }
    const std::string parent = CommonParent(paths);
    for (const std::string& path : paths) {
        const std::string name = RelativeName(parent, path);
        if (IsFolder(path)) {
            WalkFolder(path, name.empty() ? LastPart(path) : name, rows);
        } else {
            rows.push_back({.name = name, .path = path});
        }
    }
    return rows;
}
