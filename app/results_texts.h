#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/result_row.h"
#include "app/result_rows.h"
#include "release_facts.h"

// What the results window says: its columns, its rows' statuses, its status line and the name
// of a list saved for a whole drive.

inline constexpr std::array<std::string_view, 5> kResultColumnTitles = {
    "名称", "大小", "CRC-32/MPEG-2", "状态", "类型"};

// The extension of the checksum lists that the results window writes and verifies, and that
// /register and the installer associate with the program (release_facts.cmake says why this one).
inline constexpr std::string_view kListExtension = QUILMAR_LIST_EXTENSION;

// The list of a drive's root, which has no folder name to give it.
inline constexpr std::string_view kDriveListName = "checksums";

// Why a folder entry was not walked into.
std::string_view SkippedLinkReason(bool junction);

// The row's status as its column shows it: the word, then the detail after a colon.
std::string StatusText(const ResultRow& row);

// A listed value that is not the computed one but its related checksum, after "FAILED".
std::string RelatedListedDetail(std::string_view relatedWording);

// The status line: files done of total, bytes, speed, then whatever went wrong, by count, with
// the lines of a verified list that are no checksum line.
std::string ResultsStatusLine(const ResultCounts& counts, double bytesPerSecond,
                              int malformedLines = 0);

// The status line once "save list" or "export" wrote path, or failed to for the system's reason.
std::string WrittenFileLine(std::string_view path, std::string_view failureReason);

// The box when a checksum list handed over cannot be read.
std::string ListUnreadableMessage(std::string_view path, std::string_view failureReason);
