#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The list view units of the loaded windows: rows of UTF-8 texts, one per column. A name that no
// loaded window has is the runtime failure kWindowDescriptionsMismatch (runtime/units.h).

void ClearListRows(std::string_view unit);

// Appends a row; cells past the unit's columns are left out, missing ones stay empty.
void AddListRow(std::string_view unit, std::span<const std::string> cells);

// The places of the selected rows, counted from 0, in row order.
std::vector<int> SelectedListRows(std::string_view unit);

// The column, counted from 0, whose title was clicked last: what a kColumnClickedEvent asks for.
int ClickedListColumn();
