#include <windows.h>

#include <shlobj.h>

#include <string>

#include "release_facts.h"
#include "runtime/shell_registration.h"
#include "runtime/win32/program_path.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/utf16.h"

// The item lives in the current user's classes, which Windows merges over the machine's: the
// "*" class is every file. The installer writes the same keys and values.

namespace {

constexpr wchar_t kAllFilesKey[] = L"" QUILMAR_ALL_FILES_KEY;
constexpr wchar_t kShellKey[] = L"" QUILMAR_FILE_SHELL_KEY;

std::wstring ItemKey(std::string_view key) {
    return std::wstring(kShellKey) + L"\\" + ToWide(key);
}

class RegistryKey {
  public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* Receive() { return &key_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

// Creates the key or opens it as it is, and sets its default value (or the named one).
LSTATUS SetKeyText(const wchar_t* keyPath, const wchar_t* name, const std::wstring& text) {
    RegistryKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, key.Receive(), nullptr);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          bytes);
}

// Deletes the key when it holds neither keys nor values: one that adding the item created.
LSTATUS DeleteIfEmpty(const wchar_t* keyPath) {
    RegistryKey key;
    LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, key.Receive());
    if (status == ERROR_FILE_NOT_FOUND) {
        return ERROR_SUCCESS;
    }
    if (status != ERROR_SUCCESS) {
        return status;
    }
    DWORD subkeys = 0;
    DWORD values = 0;
    status = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                              &values, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS || subkeys != 0 || values != 0) {
        return status;
    }
    return RegDeleteKeyW(HKEY_CURRENT_USER, keyPath);
}

std::wstring ClassKey(std::string_view name) {
    return L"" QUILMAR_CLASSES_KEY L"\\" + ToWide(name);
}

// The default value of the key, or "" when it has none or is not there.
std::wstring DefaultText(const std::wstring& keyPath) {
    wchar_t text[256] = {};
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text,
                     &bytes) != ERROR_SUCCESS) {
        return {};
    }
    return text;
}

LSTATUS DeleteTree(const std::wstring& keyPath) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    if (status == ERROR_SUCCESS) {
        RegDeleteKeyW(HKEY_CURRENT_USER, keyPath.c_str());
    }
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// Explorer reads the classes again, so that the list's icon and double-click work at once.
void TellShellAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

std::optional<std::string> FailureOf(LSTATUS status) {
    if (status == ERROR_SUCCESS) {
        return std::nullopt;
    }
    return SystemErrorText(static_cast<DWORD>(status));
}

}  // namespace

std::optional<std::string> AddFileContextMenuItem(std::string_view key, std::string_view text) {
    const std::wstring program = ProgramPath();
    const std::wstring itemKey = ItemKey(key);
    LSTATUS status = SetKeyText(itemKey.c_str(), nullptr, ToWide(text));
    if (status == ERROR_SUCCESS) {
        status = SetKeyText(itemKey.c_str(), L"" QUILMAR_CONTEXT_MENU_ICON_VALUE,
                            program + L"" QUILMAR_CONTEXT_MENU_ICON_INDEX);
    }
    if (status == ERROR_SUCCESS) {
        status = SetKeyText((itemKey + L"\\" QUILMAR_COMMAND_KEY).c_str(), nullptr,
                            L"\"" + program + L"\"" QUILMAR_CONTEXT_MENU_ARGUMENTS);
    }
    // Half an item would be a menu entry that does nothing.
    if (status != ERROR_SUCCESS) {
        RemoveFileContextMenuItem(key);
    }
    return FailureOf(status);
}

std::optional<std::string> RemoveFileContextMenuItem(std::string_view key) {
    LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, ItemKey(key).c_str());
    if (status == ERROR_FILE_NOT_FOUND) {
        status = ERROR_SUCCESS;
    }
    if (status == ERROR_SUCCESS) {
        status = DeleteIfEmpty(kShellKey);
    }
    if (status == ERROR_SUCCESS) {
        status = DeleteIfEmpty(kAllFilesKey);
    }
    return FailureOf(status);
}

std::optional<std::string> AddFileAssociation(std::string_view extension,
                                              std::string_view className) {
    const std::wstring program = ProgramPath();
    const std::wstring classKey = ClassKey(className);
    LSTATUS status = SetKeyText((classKey + L"\\DefaultIcon").c_str(), nullptr,
                                program + L"" QUILMAR_CONTEXT_MENU_ICON_INDEX);
    if (status == ERROR_SUCCESS) {
        status = SetKeyText((classKey + L"\\shell\\open\\" QUILMAR_COMMAND_KEY).c_str(), nullptr,
                            L"\"" + program + L"\"" QUILMAR_OPEN_ARGUMENTS);
    }
    if (status == ERROR_SUCCESS) {
        status = SetKeyText(ClassKey(extension).c_str(), nullptr, ToWide(className));
    }
    // Half an association would be a list that opens nothing.
    if (status != ERROR_SUCCESS) {
        RemoveFileAssociation(extension, className);
    }
    TellShellAssociationsChanged();
    return FailureOf(status);
}

std::optional<std::string> RemoveFileAssociation(std::string_view extension,
                                                 std::string_view className) {
    LSTATUS status = ERROR_SUCCESS;
    // The extension may have been given to another program since: then it stays its own.
    if (DefaultText(ClassKey(extension)) == ToWide(className)) {
        status = DeleteTree(ClassKey(extension));
    }
    if (status == ERROR_SUCCESS) {
        status = DeleteTree(ClassKey(className));
    }
    TellShellAssociationsChanged();
    return FailureOf(status);
}
