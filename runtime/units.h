#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Property access to the units of the loaded window, by unit name and property index. Texts
// are UTF-8; a text returned is the caller's own copy. A name that the loaded window does not
// have is the runtime failure kWindowDescriptionsMismatch, for every routine here.

// The runtime failure when the program and its stored windows do not belong together: an event
// binding or a property access names a unit that they do not have.
inline constexpr std::string_view kWindowDescriptionsMismatch = "载入窗口模板数据段出错!";

inline constexpr int kDisabled = 6;  // every unit with a window: 1 disabled, 0 enabled
inline constexpr int kLabelCaption = 8;
inline constexpr int kEditText = 8;
inline constexpr int kButtonType = 9;  // kPushButton or kDefaultButton
inline constexpr int kButtonCaption = 10;
inline constexpr int kDialogFileName = 10;
inline constexpr int kLabelTextColour = 11;  // 0x00BBGGRR

inline constexpr std::int32_t kPushButton = 0;
inline constexpr std::int32_t kDefaultButton = 1;  // Enter presses it

std::string GetTextProperty(std::string_view unit, int property);
void SetTextProperty(std::string_view unit, int property, std::string_view text);

// Number properties: flags as 1 and 0, choices by their number. A property that the unit's kind
// does not have reads as 0 and ignores writes. Disabling the unit that has the focus hands the
// focus on to the first unit of the focus order.
std::int32_t GetNumberProperty(std::string_view unit, int property);
void SetNumberProperty(std::string_view unit, int property, std::int32_t value);

// ShowDialog of a common-dialog unit: shows the modal open-file dialog and returns true when the
// user confirmed a file, whose full path is then its FileName (kDialogFileName).
bool ShowDialog(std::string_view unit);
