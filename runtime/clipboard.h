#pragma once

#include <optional>
#include <string>
#include <string_view>

// Puts the text on the clipboard as Unicode text, in place of whatever it held. False when the
// clipboard could not be had because another program keeps it open.
bool CopyTextToClipboard(std::string_view text);

// The clipboard's Unicode text, in UTF-8, up to its first NUL; empty when it holds no text.
// Nothing when the clipboard could not be had because another program keeps it open.
std::optional<std::string> ReadTextFromClipboard();
