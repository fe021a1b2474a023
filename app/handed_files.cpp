#include "app/handed_files.h"

#include "app/checker_actions.h"
#include "app/folder_walk.h"
#include "app/list_rows.h"
#include "app/results_texts.h"
#include "app/results_view.h"
#include "runtime/dropped_files.h"
#include "runtime/files.h"
#include "runtime/message_box.h"

namespace {

void VerifyList(const std::string& listPath) {
    ListRows list = RowsOfList(listPath);
    if (!list.failureReason.empty()) {
        ShowMessageBox(ListUnreadableMessage(listPath, list.failureReason), kIconStop);
        return;
    }
    ShowResults(std::move(list.rows), ParentFolder(listPath), list.malformed);
}

}  // namespace

void ChooseHandedFiles(std::span<const std::string> names) {
    if (names.empty()) {
        return;
    }
    if (names.size() == 1 && IsChecksumList(names.front()) && !IsFolder(names.front())) {
        VerifyList(names.front());
    } else if (names.size() > 1 || IsFolder(names.front())) {
        ShowResults(RowsOfHandedItems(names), FolderOfHandedItems(names));
    } else {
        ChooseFile(names.front());
    }
}

void FilesDropped() {
    ChooseHandedFiles(DroppedFiles());
}
