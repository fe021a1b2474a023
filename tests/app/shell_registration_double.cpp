// The command line and Explorer's context menu of the runtime double.
#include "runtime/command_line.h"
#include "runtime/shell_registration.h"
#include "tests/app/runtime_double.h"

std::vector<std::string> CommandLineArguments() {
    return runtime.commandLine;
}

std::optional<std::string> AddFileContextMenuItem(std::string_view text) {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    runtime.contextMenuItem = std::string(text);
    return std::nullopt;
}

std::optional<std::string> RemoveFileContextMenuItem() {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    runtime.contextMenuItem.reset();
    return std::nullopt;
}
