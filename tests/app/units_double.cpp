// The window's units, the message box, the context menu and the clipboard of the runtime double.
#include "tests/app/units_double.h"

#include <algorithm>

#include "app/checker_window.h"
#include "app/results_window.h"
#include "runtime/clipboard.h"
#include "runtime/context_menu.h"
#include "runtime/message_box.h"
#include "runtime/runtime_error.h"
#include "runtime/units.h"
#include "tests/app/runtime_double.h"

namespace {

// As in the support library, a unit that no open window has is a runtime failure.
std::string Key(std::string_view unit, int property) {
    const bool results = runtime.openWindows.contains(kResultsWindowId) &&
                         std::ranges::find(kResultsUnitOrder, unit) != kResultsUnitOrder.end();
    if (!results && std::ranges::find(kCheckerUnitOrder, unit) == kCheckerUnitOrder.end()) {
        ReportRuntimeFailure(kWindowDescriptionsMismatch);
    }
    return std::string(unit) + "#" + std::to_string(property);
}

void Record(const std::string& change) {
    runtime.changes.push_back(change);
    if (runtime.onUnitChange) {
        runtime.onUnitChange(change);
    }
}

}  // namespace

std::string UnitText(std::string_view unit, int property) {
    const auto found = runtime.unitTexts.find(Key(unit, property));
    return found == runtime.unitTexts.end() ? std::string() : found->second;
}

std::string GetTextProperty(std::string_view unit, int property) {
    return UnitText(unit, property);
}

void SetTextProperty(std::string_view unit, int property, std::string_view text) {
    runtime.unitTexts[Key(unit, property)] = std::string(text);
    Record(std::string(unit) + "=" + std::string(text));
}

std::int32_t UnitNumber(std::string_view unit, int property) {
    const auto found = runtime.unitNumbers.find(Key(unit, property));
    return found == runtime.unitNumbers.end() ? 0 : found->second;
}

std::int32_t GetNumberProperty(std::string_view unit, int property) {
    return UnitNumber(unit, property);
}

void SetNumberProperty(std::string_view unit, int property, std::int32_t value) {
    runtime.unitNumbers[Key(unit, property)] = value;
    Record(Key(unit, property) + "=" + std::to_string(value));
}

bool ShowDialog(std::string_view unit) {
    const std::string fileName = Key(unit, kDialogFileName);
    if (runtime.dialogConfirms) {
        runtime.unitTexts[fileName] = runtime.dialogPath;
    }
    return runtime.dialogConfirms;
}

void ShowMessageBox(std::string_view text, int icon) {
    runtime.calls.push_back("ShowMessageBox");
    runtime.boxes.push_back({std::string(text), icon});
}

int ShowContextMenu(std::span<const MenuItem> items) {
    ShownMenu& menu = runtime.menus.emplace_back();
    for (const MenuItem& item : items) {
        menu.texts.emplace_back(item.text);
        menu.enabled.push_back(item.enabled);
    }
    return runtime.menuChoice;
}

bool CopyTextToClipboard(std::string_view text) {
    if (runtime.clipboardBusy) {
        return false;
    }
    runtime.clipboard = std::string(text);
    return true;
}

std::optional<std::string> ReadTextFromClipboard() {
    if (runtime.clipboardBusy) {
        return std::nullopt;
    }
    return runtime.clipboard.value_or("");
}
