// The version information of both executables, read back as Explorer's Properties read it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/win32/utf16.h"

namespace {

// A build tree's path as Wine sees it, on drive Z:.
std::wstring WinePath(std::string path) {
    std::ranges::replace(path, '/', '\\');
    return ToWide("Z:" + path);
}

class VersionInfo {
  public:
    explicit VersionInfo(const std::wstring& file) {
        DWORD ignored = 0;
        data_.resize(GetFileVersionInfoSizeW(file.c_str(), &ignored));
        if (data_.empty() ||
            !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data())) {
            data_.clear();
        }
    }

    bool Found() const { return !data_.empty(); }

    // A text of the Simplified Chinese block, or "(none)".
    std::string Text(const std::wstring& name) const {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = L"\\StringFileInfo\\080404B0\\" + name;
        if (!VerQueryValueW(data_.data(), path.c_str(), &value, &length) || length == 0) {
            return "(none)";
        }
        return ToUtf8(static_cast<const wchar_t*>(value));
    }

    // The fixed part's file and product versions as "major.minor.patch.build".
    std::string FixedVersion(bool product) const {
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return "(none)";
        }
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        const DWORD high = product ? fixed->dwProductVersionMS : fixed->dwFileVersionMS;
        const DWORD low = product ? fixed->dwProductVersionLS : fixed->dwFileVersionLS;
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
               std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
    }

  private:
    std::vector<char> data_;
};

struct ExeCase {
    const char* name;
    const char* path;
    const char* description;
};

class VersionResourceTest : public ::testing::TestWithParam<ExeCase> {};

TEST_P(VersionResourceTest, NamesTheProductItsMakerAndTheProjectVersion) {
    const VersionInfo info(WinePath(GetParam().path));
    ASSERT_TRUE(info.Found()) << GetParam().path;
    EXPECT_EQ(info.Text(L"FileDescription"), GetParam().description);
    EXPECT_EQ(info.Text(L"ProductName"), "QuilmarCRC32");
    EXPECT_EQ(info.Text(L"CompanyName"), "Orvek");
    EXPECT_EQ(info.Text(L"FileVersion"), QUILMAR_VERSION);
    EXPECT_EQ(info.Text(L"ProductVersion"), QUILMAR_VERSION);
    EXPECT_EQ(info.FixedVersion(false), QUILMAR_VERSION ".0");
    EXPECT_EQ(info.FixedVersion(true), QUILMAR_VERSION ".0");
}

INSTANTIATE_TEST_SUITE_P(Executables, VersionResourceTest,
                         ::testing::Values(ExeCase{"Checker", QUILMAR_CHECKER_EXE,
                                                   "QuilmarCRC32校验器"},
                                           ExeCase{"CommandLine", QUILMAR_CLI_EXE, "quilmar-crc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Checker's manifest (resource 1 of type RT_MANIFEST) as text, or "(none)".
std::string CheckerManifest() {
    const HMODULE checker =
        LoadLibraryExW(WinePath(QUILMAR_CHECKER_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (checker == nullptr) {
        return "(none)";
    }
    std::string text = "(none)";
    if (const HRSRC found = FindResourceW(checker, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(checker, found)));
        text.assign(bytes, SizeofResource(checker, found));
    }
    FreeLibrary(checker);
    return text;
}

TEST(ManifestTest, CarriesTheProjectVersion) {
    EXPECT_NE(
        CheckerManifest().find("name=\"Orvek.QuilmarCRC32\" version=\"" QUILMAR_VERSION ".0\""),
        std::string::npos);
}

}  // namespace
