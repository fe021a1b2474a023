#include "runtime/units.h"

#include "ui/button_unit.h"
#include "ui/edit_unit.h"
#include "ui/file_dialog_unit.h"
#include "ui/focus_keys.h"
#include "ui/label_unit.h"
#include "ui/loaded_window.h"

// Property access by unit name, routed to the unit of the loaded window. A property that the
// unit's kind does not have reads as "" and ignores writes. The file dialog's FileName only
// holds what the dialog returned, so it is read here and never written.

std::string GetTextProperty(std::string_view unitName, int property) {
    const LoadedUnit* unit = FindUnit(unitName);
    if (unit == nullptr) {
        return {};
    }
    if (SettingsOf<LabelSettings>(*unit) != nullptr && property == kLabelCaption) {
        return unit->text;
    }
    if (SettingsOf<EditSettings>(*unit) != nullptr && property == kEditText) {
        return GetEditText(*unit);
    }
    if (SettingsOf<FileDialogSettings>(*unit) != nullptr && property == kDialogFileName) {
        return unit->text;
    }
    if (SettingsOf<ButtonSettings>(*unit) != nullptr && property == kButtonCaption) {
        return GetButtonCaption(*unit);
    }
    return {};
}

void SetTextProperty(std::string_view unitName, int property, std::string_view text) {
    LoadedUnit* unit = FindUnit(unitName);
    if (unit == nullptr) {
        return;
    }
    if (SettingsOf<LabelSettings>(*unit) != nullptr && property == kLabelCaption) {
        SetLabelCaption(*unit, text);
    } else if (SettingsOf<EditSettings>(*unit) != nullptr && property == kEditText) {
        SetEditText(*unit, text);
    } else if (SettingsOf<ButtonSettings>(*unit) != nullptr && property == kButtonCaption) {
        SetButtonCaption(*unit, text);
    }
}

std::int32_t GetNumberProperty(std::string_view unitName, int property) {
    const LoadedUnit* unit = FindUnit(unitName);
    if (unit == nullptr || unit->handle == nullptr) {
        return 0;
    }
    if (property == kDisabled) {
        return IsWindowEnabled(unit->handle) ? 0 : 1;
    }
    if (property == kButtonType) {
        return IsDefaultButton(*unit) ? kDefaultButton : kPushButton;
    }
    return 0;
}

void SetNumberProperty(std::string_view unitName, int property, std::int32_t value) {
    const LoadedUnit* unit = FindUnit(unitName);
    if (unit == nullptr || unit->handle == nullptr) {
        return;
    }
    if (property == kDisabled) {
        EnableUnit(*CurrentWindow(), *unit, value == 0);
    } else if (property == kButtonType && SettingsOf<ButtonSettings>(*unit) != nullptr) {
        SetDefaultButton(*unit, value == kDefaultButton);
    }
}

bool ShowDialog(std::string_view unitName) {
    LoadedUnit* unit = FindUnit(unitName);
    if (unit == nullptr || SettingsOf<FileDialogSettings>(*unit) == nullptr) {
        return false;
    }
    return ShowFileDialog(CurrentWindow()->frame, *unit);
}
