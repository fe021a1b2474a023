#include "app/handed_files.h"

#include <algorithm>

#include "app/checker_actions.h"
#include "app/checker_texts.h"
#include "runtime/dropped_files.h"
#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/start_files.h"

void ChooseHandedFiles(std::span<const std::string> names) {
    if (names.empty()) {
        return;
    }
    const auto file =
        std::ranges::find_if(names, [](const std::string& name) { return !IsFolder(name); });
    if (file == names.end()) {
        ShowMessageBox(FolderMessage(names.front()), kIconExclamation);
        return;
    }
    // A file that cannot be opened was not chosen: its own message says so.
    if (ChooseFile(*file) && names.size() > 1) {
        ShowMessageBox(SeveralFilesMessage(*file), kIconExclamation);
    }
}

void FilesDropped() {
    ChooseHandedFiles(DroppedFiles());
}

void ChooseStartFiles() {
    ChooseHandedFiles(StartFiles());
}
