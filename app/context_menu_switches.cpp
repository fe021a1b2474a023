#include "app/context_menu_switches.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "release_facts.h"
#include "runtime/command_line.h"
#include "runtime/message_box.h"
#include "runtime/shell_registration.h"

bool IsSwitch(std::string_view argument, std::string_view name) {
    return std::ranges::equal(argument, name, [](char given, char wanted) {
        return (given >= 'A' && given <= 'Z' ? given - 'A' + 'a' : given) == wanted;
    });
}

namespace {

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
    // The checksum lists' association comes and goes with the item, told in the same box.
    if (IsSwitch(arguments.front(), "/register")) {
        std::optional<std::string> failure =
            AddFileContextMenuItem(kContextMenuKey, kContextMenuItem);
        if (!failure) {
            failure = AddFileAssociation(QUILMAR_LIST_EXTENSION, QUILMAR_LIST_CLASS);
        }
        Tell(failure, kRegisteredMessage, kRegisterFailedMessage);
        return true;
    }
    if (IsSwitch(arguments.front(), "/unregister")) {
        std::optional<std::string> failure = RemoveFileContextMenuItem(kContextMenuKey);
        if (!failure) {
            failure = RemoveFileAssociation(QUILMAR_LIST_EXTENSION, QUILMAR_LIST_CLASS);
        }
        Tell(failure, kUnregisteredMessage, kUnregisterFailedMessage);
        return true;
    }
    return false;
}
