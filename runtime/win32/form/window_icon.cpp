#include "runtime/win32/form/window_icon.h"

#include <cstdint>
#include <cstring>

namespace {

// The layout of an icon group resource: a header, then one entry per image.
#pragma pack(push, 2)
struct GroupIconHeader {
    std::uint16_t reserved;
    std::uint16_t type;
    std::uint16_t count;
};
struct GroupIconEntry {
    std::uint8_t width;
    std::uint8_t height;
    std::uint8_t colourCount;
    std::uint8_t reserved;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t bytesInResource;
    std::uint16_t id;
};
#pragma pack(pop)

const void* LoadResourceBytes(LPCWSTR name, LPCWSTR type, DWORD& size) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name, type);
    if (resource == nullptr) {
        return nullptr;
    }
    size = SizeofResource(module, resource);
    HGLOBAL loaded = LoadResource(module, resource);
    return loaded == nullptr ? nullptr : LockResource(loaded);
}

// The image of the icon resource with this colour depth (bits per pixel), or nullptr.
HICON LoadIconImage(WORD bitsPerPixel) {
    DWORD groupSize = 0;
    const auto* group = static_cast<const std::uint8_t*>(
        LoadResourceBytes(MAKEINTRESOURCEW(kWindowIconResource), RT_GROUP_ICON, groupSize));
    if (group == nullptr || groupSize < sizeof(GroupIconHeader)) {
        return nullptr;
    }
    GroupIconHeader header;
    std::memcpy(&header, group, sizeof header);
    for (std::uint16_t index = 0; index < header.count; ++index) {
        const std::size_t offset = sizeof header + index * sizeof(GroupIconEntry);
        if (offset + sizeof(GroupIconEntry) > groupSize) {
            return nullptr;
        }
        GroupIconEntry entry;
        std::memcpy(&entry, group + offset, sizeof entry);
        if (entry.bitCount != bitsPerPixel) {
            continue;
        }
        DWORD imageSize = 0;
        const void* image = LoadResourceBytes(MAKEINTRESOURCEW(entry.id), RT_ICON, imageSize);
        if (image == nullptr) {
            return nullptr;
        }
        // The image is in the icon format of Windows 3.0 and later, version 0x00030000, as every
        // RT_ICON resource is (0x00020000 would name the older format of Windows 2).
        return CreateIconFromResourceEx(static_cast<PBYTE>(const_cast<void*>(image)), imageSize,
                                        TRUE, 0x00030000, 32, 32, LR_DEFAULTCOLOR);
    }
    return nullptr;
}

}  // namespace

void SetWindowIcons(HWND window) {
    // Created once and never destroyed: every window of the process shows the same two icons.
    static const HICON big = LoadIconImage(4);
    static const HICON small = LoadIconImage(8);
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}
