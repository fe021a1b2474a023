#include "app/compute_progress.h"

#include <optional>
#include <string>
#include <string_view>

#include "app/checker_texts.h"
#include "app/checker_window.h"
#include "runtime/units.h"

namespace {

// The units that take no input while a computation runs, so that no second routine can start
// and nothing typed meanwhile is lost when the computation empties the boxes.
constexpr std::string_view kInputs[] = {按钮1, 编辑框1, 编辑框2};

struct ShownBeforeProgress {
    std::string result;  // 标签2
    std::string computeCaption;
    std::int32_t computeType;
};

// Set while the progress shows.
std::optional<ShownBeforeProgress> shownBeforeProgress;

}  // namespace

void ShowComputeProgress(std::int32_t percent) {
    if (!shownBeforeProgress) {
        shownBeforeProgress = {GetTextProperty(标签2, kLabelCaption),
                               GetTextProperty(按钮3, kButtonCaption),
                               GetNumberProperty(按钮3, kButtonType)};
        for (const std::string_view input : kInputs) {
            SetNumberProperty(input, kDisabled, 1);
        }
        SetTextProperty(按钮3, kButtonCaption, kCancelCaption);
        SetNumberProperty(按钮3, kButtonType, kDefaultButton);
    }
    SetTextProperty(标签2, kLabelCaption, ProgressText(percent));
}

void EndComputeProgress() {
    if (!shownBeforeProgress) {
        return;
    }
    SetTextProperty(标签2, kLabelCaption, shownBeforeProgress->result);
    SetTextProperty(按钮3, kButtonCaption, shownBeforeProgress->computeCaption);
    SetNumberProperty(按钮3, kButtonType, shownBeforeProgress->computeType);
    for (const std::string_view input : kInputs) {
        SetNumberProperty(input, kDisabled, 0);
    }
    shownBeforeProgress.reset();
}
