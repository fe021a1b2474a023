#include <windows.h>

#include <string_view>

#include "runtime/folder_entries.h"
#include "runtime/win32/long_path.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/utf16.h"

namespace {

// Whether the tag is one of the cloud files' (IO_REPARSE_TAG_CLOUD to IO_REPARSE_TAG_CLOUD_F),
// whose placeholders hold the folder's own content.
bool IsReparseTagCloud(DWORD tag) {
    constexpr DWORD kCloudTag = 0x9000001A;
    constexpr DWORD kCloudVariant = 0x0000F000;
    return (tag & ~kCloudVariant) == kCloudTag;
}

// Owns a search of FindFirstFileW and ends it exactly once.
class FolderSearch {
  public:
    explicit FolderSearch(const std::wstring& pattern)
        : handle_(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found_, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH)) {}
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;
    ~FolderSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }

    bool Started() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAW& Found() const { return found_; }
    bool Next() { return FindNextFileW(handle_, &found_) != 0; }

  private:
    WIN32_FIND_DATAW found_{};
    HANDLE handle_;
};

// A junction leads elsewhere, maybe above itself, and so does a symbolic link; Wine shows a Unix
// symbolic link as a reparse point without a tag. Cloud placeholders are the folder itself.
EntryKind KindOf(const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return EntryKind::kFile;
    }
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
        IsReparseTagCloud(found.dwReserved0)) {
        return EntryKind::kFolder;
    }
    return found.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT ? EntryKind::kJunction
                                                           : EntryKind::kFolderLink;
}

bool IsDots(const wchar_t* name) {
    return std::wstring_view(name) == L"." || std::wstring_view(name) == L"..";
}

}  // namespace

FolderListing ListFolder(std::string_view folder) {
    std::string pattern(folder);
    if (!pattern.ends_with('\\')) {
        pattern += '\\';
    }
    pattern += '*';
    FolderSearch search(FileSystemPath(pattern));
    FolderListing listing;
    if (!search.Started()) {
        // Only a drive's root lacks "." and "..", and so can hold nothing at all.
        if (GetLastError() != ERROR_FILE_NOT_FOUND) {
            listing.failureReason = SystemErrorText(GetLastError());
        }
        return listing;
    }
    do {
        const WIN32_FIND_DATAW& found = search.Found();
        if (IsDots(found.cFileName)) {
            continue;
        }
        const auto size = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
        listing.entries.push_back(
            {ToUtf8(found.cFileName), KindOf(found), size,
             (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0});
    } while (search.Next());
    if (GetLastError() != ERROR_NO_MORE_FILES) {
        listing.failureReason = SystemErrorText(GetLastError());
    }
    return listing;
}
