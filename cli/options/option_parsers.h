#pragma once

#include <string>
#include <string_view>

#include "cli/options/options.h"

// The parsers of the options that take a value: each stores the value in Options and returns
// the problem with it, "invalid NAME 'VALUE' (what it takes)", or "" when it parses.

std::string TakeHexDigits(Options& options, std::string_view name, const std::string& digits);
std::string TakeCrcApart(Options& options, std::string_view name, const std::string& value);
std::string TakeTrailer(Options& options, std::string_view name, const std::string& value);
std::string TakeExpected(Options& options, std::string_view name, const std::string& text);
std::string TakeRange(Options& options, std::string_view name, const std::string& value);
std::string TakeInsert(Options& options, std::string_view name, const std::string& value);
std::string TakeBase(Options& options, std::string_view name, const std::string& value);
std::string TakeOutput(Options& options, std::string_view name, const std::string& value);
std::string TakeEndian(Options& options, std::string_view name, const std::string& value);
std::string TakeBase64(Options& options, std::string_view name, const std::string& text);
std::string TakePacketSize(Options& options, std::string_view name, const std::string& value);
std::string TakePid(Options& options, std::string_view name, const std::string& value);
std::string TakePcrLimit(Options& options, std::string_view name, const std::string& value);
std::string TakePidTimeout(Options& options, std::string_view name, const std::string& value);
std::string TakePtsLimit(Options& options, std::string_view name, const std::string& value);

std::string TakePad(Options& options, std::string_view name, const std::string& value);
std::string TakeFill(Options& options, std::string_view name, const std::string& value);
