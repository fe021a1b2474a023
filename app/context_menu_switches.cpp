#include "app/context_menu_switches.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/command_line.h"
#include "runtime/message_box.h"
#include "runtime/shell_registration.h"

namespace {

// "/Register" and "/REGISTER" are the switch; a file named "/register.bin" is not.
bool IsSwitch(std::string_view argument, std::string_view name) {
    return std::ranges::equal(argument, name, [](char given, char wanted) {
        return (given >= 'A' && given <= 'Z' ? given - 'A' + 'a' : given) == wanted;
    });
}

void Tell(const std::optional<std::string>& failure, std::string_view done,
          std::string_view failed) {
    if (failure) {
        ShowMessageBox(std::string(failed) + *failure, kIconExclamation);
    } else {
        ShowMessageBox(done, kIconInformation);
    }
}

}  // namespace

bool RunContextMenuSwitch() {
    const std::vector<std::string> arguments = CommandLineArguments();
    if (arguments.size() != 1) {
        return false;
    }
    if (IsSwitch(arguments.front(), "/register")) {
        Tell(AddFileContextMenuItem(kContextMenuKey, kContextMenuItem), kRegisteredMessage,
             kRegisterFailedMessage);
        return true;
    }
    if (IsSwitch(arguments.front(), "/unregister")) {
        Tell(RemoveFileContextMenuItem(kContextMenuKey), kUnregisteredMessage,
             kUnregisterFailedMessage);
        return true;
    }
    return false;
}
