#pragma once

#include <string>
#include <string_view>

#include "cli/options/options.h"

// The parsers of the live stream options, as cli/options/option_parsers.h describes them.
std::string TakeInterval(Options& options, std::string_view name, const std::string& value);
std::string TakeDownAfter(Options& options, std::string_view name, const std::string& value);
std::string TakeDuration(Options& options, std::string_view name, const std::string& value);
std::string TakeMetrics(Options& options, std::string_view name, const std::string& value);
