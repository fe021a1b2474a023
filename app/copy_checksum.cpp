#include "app/copy_checksum.h"

#include <optional>
#include <vector>

#include "app/checker_actions.h"
#include "app/checker_texts.h"
#include "app/compare_checksum.h"
#include "app/file_kind_menu.h"
#include "core/crc32.h"
#include "runtime/clipboard.h"
#include "runtime/context_menu.h"
#include "runtime/message_box.h"

void CopyChecksum() {
    if (!shownChecksum) {
        return;
    }
    if (!CopyTextToClipboard(FormatChecksum(shownChecksum->crc))) {
        ShowMessageBox(kClipboardBusyMessage, kIconExclamation);
    }
}

void ChecksumMenuRequested() {
    const bool shown = shownChecksum.has_value();
    std::vector<MenuItem> items = {{kCopyChecksumItem, shown}, {kCompareChecksumItem, shown}};
    if (const std::optional<MenuItem> kind = FileKindMenuItem()) {
        items.push_back(*kind);
    }
    switch (ShowContextMenu(items)) {
        case 1:
            CopyChecksum();
            break;
        case 2:
            CompareWithClipboard();
            break;
        case 3:
            ShowFileKind();
            break;
    }
}
