// The command line and Explorer's context menu of the runtime double.
#include "runtime/command_line.h"
#include "runtime/shell_registration.h"
#include "tests/app/runtime_double.h"

std::vector<std::string> CommandLineArguments() {
    return runtime.commandLine;
}

std::optional<std::string> AddFileContextMenuItem(std::string_view key, std::string_view text) {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    runtime.contextMenuItem = ContextMenuItem{std::string(key), std::string(text)};
    return std::nullopt;
}

std::optional<std::string> RemoveFileContextMenuItem(std::string_view key) {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    if (runtime.contextMenuItem && runtime.contextMenuItem->key == key) {
        runtime.contextMenuItem.reset();
    }
    return std::nullopt;
}

std::optional<std::string> AddFileAssociation(std::string_view extension,
                                              std::string_view className) {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    runtime.association = FileAssociation{std::string(extension), std::string(className)};
    return std::nullopt;
}

std::optional<std::string> RemoveFileAssociation(std::string_view extension,
                                                 std::string_view className) {
    if (runtime.registryFailure) {
        return runtime.registryFailure;
    }
    if (runtime.association == FileAssociation{std::string(extension), std::string(className)}) {
        runtime.association.reset();
    }
    return std::nullopt;
}
