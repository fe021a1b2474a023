#include "app/copy_checksum.h"

#include <string>

#include "app/checker_texts.h"
#include "app/checker_window.h"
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
    const MenuItem items[] = {
        {kCopyChecksumItem, !GetTextProperty(标签2, kLabelCaption).empty()},
    };
    if (ShowContextMenu(items) == 1) {
        CopyChecksum();
    }
}
