#pragma once

#include <string_view>

// Puts the text on the clipboard as Unicode text, in place of whatever it held. False when the
// clipboard could not be had because another program keeps it open.
bool CopyTextToClipboard(std::string_view text);
