#include "app/copy_checksum.h"

#include <string>

#include "app/checker_texts.h"
#include "app/checker_window.h"
#include "app/compare_checksum.h"
#include "runtime/clipboard.h"
#include "runtime/context_menu.h"
#include "runtime/message_box.h"
#include "runtime/units.h"

void CopyChecksum() {
    const std::string checksum = GetTextProperty(标签2, kLabelCaption);
    if (checksum.empty()) {
        return;
    }
    if (!CopyTextToClipboard(checksum)) {
        ShowMessageBox(kClipboardBusyMessage, kIconExclamation);
    }
}

void ChecksumMenuRequested() {
    const bool shown = !GetTextProperty(标签2, kLabelCaption).empty();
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
