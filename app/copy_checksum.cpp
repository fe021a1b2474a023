#include "app/copy_checksum.h"

#include "app/checker_actions.h"
#include "app/checker_texts.h"
#include "app/compare_checksum.h"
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
    const MenuItem items[] = {{kCopyChecksumItem, shown}, {kCompareChecksumItem, shown}};
    switch (ShowContextMenu(items)) {
        case 1:
            CopyChecksum();
            break;
        case 2:
            CompareWithClipboard();
            break;
    }
}
