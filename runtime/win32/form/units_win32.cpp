#include "runtime/units.h"

#include "runtime/runtime_error.h"
#include "runtime/win32/form/button_unit.h"
#include "runtime/win32/form/edit_unit.h"
#include "runtime/win32/form/file_dialog_unit.h"
#include "runtime/win32/form/focus_keys.h"
#include "runtime/win32/form/label_unit.h"
#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/form/stored_windows.h"

// Property access by unit name, routed to the unit of the loaded window. A name that the loaded
// window does not have is a runtime failure, as a binding to a unit that no stored window has is
// at start, so that a misspelt name cannot go unnoticed. A property that the unit's kind does not
// have reads as "" or 0 and ignores writes. The file dialog's FileName only holds what the dialog
// returned, so it is read here and never written.

namespace {

// The one lookup of every entry point: the unit of the loaded window with this name.
LoadedUnit& UnitNamed(std::string_view name) {
    LoadedUnit* unit = FindUnit(name);
    if (unit == nullptr) {
        ReportRuntimeFailure(kWindowDescriptionsMismatch);
    }
    return *unit;
}

}  // namespace

std::string GetTextProperty(std::string_view unitName, int property) {
    const LoadedUnit& unit = UnitNamed(unitName);
    if (SettingsOf<LabelSettings>(unit) != nullptr && property == kLabelCaption) {
        return unit.text;
    }
    if (SettingsOf<EditSettings>(unit) != nullptr && property == kEditText) {
        return GetEditText(unit);
    }
    if (SettingsOf<FileDialogSettings>(unit) != nullptr && property == kDialogFileName) {
        return unit.text;
    }
    if (SettingsOf<ButtonSettings>(unit) != nullptr && property == kButtonCaption) {
        return GetButtonCaption(unit);
    }
    return {};
}

void SetTextProperty(std::string_view unitName, int property, std::string_view text) {
    LoadedUnit& unit = UnitNamed(unitName);
    if (SettingsOf<LabelSettings>(unit) != nullptr && property == kLabelCaption) {
        SetLabelCaption(unit, text);
    } else if (SettingsOf<EditSettings>(unit) != nullptr && property == kEditText) {
        SetEditText(unit, text);
    } else if (SettingsOf<ButtonSettings>(unit) != nullptr && property == kButtonCaption) {
        SetButtonCaption(unit, text);
    }
}

std::int32_t GetNumberProperty(std::string_view unitName, int property) {
    const LoadedUnit& unit = UnitNamed(unitName);
    if (unit.handle == nullptr) {
        return 0;
    }
    if (property == kDisabled) {
        return IsWindowEnabled(unit.handle) ? 0 : 1;
    }
    if (property == kButtonType) {
        return IsDefaultButton(unit) ? kDefaultButton : kPushButton;
    }
    if (property == kLabelTextColour && SettingsOf<LabelSettings>(unit) != nullptr) {
        return static_cast<std::int32_t>(unit.textColour);
    }
    return 0;
}

void SetNumberProperty(std::string_view unitName, int property, std::int32_t value) {
    LoadedUnit& unit = UnitNamed(unitName);
    if (unit.handle == nullptr) {
        return;
    }
    if (property == kDisabled) {
        EnableUnit(*WindowHolding(unit.handle), unit, value == 0);
    } else if (property == kButtonType && SettingsOf<ButtonSettings>(unit) != nullptr) {
        SetDefaultButton(unit, value == kDefaultButton);
    } else if (property == kLabelTextColour && SettingsOf<LabelSettings>(unit) != nullptr) {
        SetLabelTextColour(unit, static_cast<COLORREF>(value));
    }
}

bool ShowDialog(std::string_view unitName) {
    LoadedUnit& unit = UnitNamed(unitName);
    if (SettingsOf<FileDialogSettings>(unit) == nullptr) {
        return false;
    }
    return ShowFileDialog(CurrentWindow()->frame, unit);
}
