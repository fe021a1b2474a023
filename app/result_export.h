#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/result_row.h"

// What the results window writes out: checksum lists and CSV, UTF-8, with Windows line breaks.

// A list line ("CHECKSUM  NAME", or "CRC-32/MPEG-2 (NAME) = CHECKSUM" when tagged) for every
// row that has a checksum, its name after namePrefix, in the rows' order.
std::string ListText(std::span<const ResultRow> rows, bool tagged,
                     std::string_view namePrefix = {});

// Where "save list" writes the list of a run over folder, and what its names start with so
// that they are found from there: beside the folder, named after it, the names under it.
struct ListPlace {
    std::string path;
    std::string namePrefix;
};
ListPlace ListPlaceOf(std::string_view folder);

// Every row as CSV (RFC 4180, with a byte-order mark so that spreadsheets read it as UTF-8):
// a heading of the column titles, then each row's name, size, checksum, status and kind.
std::string CsvText(std::span<const ResultRow> rows);

// The row's cells under the column titles (kResultColumnTitles), as the window and CSV show them.
std::vector<std::string> RowCells(const ResultRow& row);

// Where "export" writes the CSV of a run whose list would go to listPath: beside it, ".csv".
std::string CsvPathOf(std::string_view listPath);
