#include "app/file_kind_menu.h"

#include "app/checker_actions.h"
#include "app/checker_texts.h"
#include "app/checker_window.h"
#include "app/compute_progress.h"
#include "app/file_kind.h"
#include "app/file_kind_messages.h"
#include "runtime/message_box.h"

namespace {

void TellKind(const FileKind& kind) {
    if (!kind.readFailure.empty()) {
        ShowMessageBox(ReadFailedMessage(kind.readFailure), kIconStop);
    } else if (kind.image) {
        ShowMessageBox(ImageMessage(kind.name, *kind.image), kIconInformation);
    } else if (kind.stream) {
        ShowMessageBox(StreamMessage(*kind.stream),
                       kind.failed ? kIconExclamation : kIconInformation);
    } else if (kind.name != FileKindName::kPlain) {
        ShowMessageBox(KindProblemMessage(kind.text), kIconExclamation);
    } else {
        ShowMessageBox(kNoLongerAKindMessage, kIconExclamation);
    }
}

}  // namespace

std::optional<MenuItem> FileKindMenuItem() {
    if (openFileNumber == 0) {
        return std::nullopt;
    }
    switch (KindOfOpenFileStart(openFileNumber)) {
        case FileKindName::kPlain:
            break;
        case FileKindName::kIntelHex:
        case FileKindName::kSrec:
        case FileKindName::kElf:
            return MenuItem{kImageMenuItem};
        case FileKindName::kTransportStream:
            return MenuItem{kStreamMenuItem};
    }
    return std::nullopt;
}

void ShowFileKind() {
    if (openFileNumber == 0) {
        return;
    }
    const FileKind kind = KindOfOpenFile(openFileNumber, 按钮3, ShowComputeProgress);
    EndComputeProgress();
    if (!kind.stopped) {
        TellKind(kind);
    }
}
