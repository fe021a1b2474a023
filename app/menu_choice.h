#pragma once

#include <optional>
#include <string>
#include <vector>

// The files that this start of the program opens. Those named on the command line, unless
// Explorer's menu item started the program ("/menu" and one file, the item's command): Explorer
// starts one process for each file of a choice of several, and they meet. The first gathers the
// files that the others hand over until none has come for a moment, and opens them all; the
// others get nullopt, since their files are in its window: they end without one. A file that
// could not be handed over stays its process's own, so none is lost.
std::optional<std::vector<std::string>> FilesOfTheStart();
