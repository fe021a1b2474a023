#pragma once

#include <string_view>

#include "release_facts.h"

// The command-line switches that add the Checker to Explorer's context menu of every file and
// take it out again: QuilmarCRC32.exe /register, QuilmarCRC32.exe /unregister.

// The item's key in the registry, HKCU\Software\Classes\*\shell\QuilmarCRC32, and its text.
inline constexpr std::string_view kContextMenuKey = QUILMAR_CONTEXT_MENU_NAME;
inline constexpr std::string_view kContextMenuItem = QUILMAR_CONTEXT_MENU_TEXT;
inline constexpr std::string_view kRegisteredMessage =
    "已在资源管理器的右键菜单中添加“" QUILMAR_CONTEXT_MENU_TEXT "”。";
inline constexpr std::string_view kUnregisteredMessage =
    "已从资源管理器的右键菜单中移除“" QUILMAR_CONTEXT_MENU_TEXT "”。";
inline constexpr std::string_view kRegisterFailedMessage =
    "无法在资源管理器的右键菜单中添加“" QUILMAR_CONTEXT_MENU_TEXT "”。\r\n原因：";
inline constexpr std::string_view kUnregisterFailedMessage =
    "无法从资源管理器的右键菜单中移除“" QUILMAR_CONTEXT_MENU_TEXT "”。\r\n原因：";

// Whether the argument is the switch of this name (lower case) in any case: "/Register" and
// "/REGISTER" are "/register"; a file named "/register.bin" is not.
bool IsSwitch(std::string_view argument, std::string_view name);

// When the command line is one of the two switches and nothing else (in either case), adds or
// removes the item, says in a box what was done or why it failed, and returns true: the program
// then ends without showing its window. Any other command line names files, and nothing happens.
bool RunContextMenuSwitch();
