#pragma once

// The checksum that 标签2 shows, copied for use elsewhere: exactly as shown. Before the first
// result there is nothing to copy.

// Ctrl+C in the window, when no edit box has a selection to copy.
void CopyChecksum();

// Right-click on 标签2: a menu with the items "复制校验码" and "与剪贴板中的校验码比较"
// (app/compare_checksum.h), both greyed before the first result, and for a firmware image or a
// transport stream the item of app/file_kind_menu.h.
void ChecksumMenuRequested();
