// The conversion at the Win32 boundary.
#include "runtime/win32/utf16.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 bytes spelled as a u8 literal, so the test reads the same whatever the compiler's
// execution character set.
std::string Utf8(std::u8string_view text) {
    return {text.begin(), text.end()};
}

struct Text {
    const char* name;
    std::string utf8;
    std::wstring wide;
};

TEST(Utf16, ValidTextsConvertBothWays) {
    const Text cases[] = {
        {"Empty", "", L""},
        {"Ascii", "Checker 1.0\r\n", L"Checker 1.0\r\n"},
        {"Chinese", Utf8(u8"校验器：开发者"), L"校验器：开发者"},
        {"MixedScripts", Utf8(u8"한글 ✓ 数据.bin"), L"한글 ✓ 数据.bin"},
        {"FourByteCharacterIsASurrogatePair", Utf8(u8"x😀y"), L"x\xD83D\xDE00y"},
    };
    for (const Text& c : cases) {
        EXPECT_EQ(ToWide(c.utf8), c.wide) << c.name;
        EXPECT_EQ(ToUtf8(c.wide), c.utf8) << c.name;
    }
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    const Text cases[] = {
        {"ByteNeverInUtf8", "x\xFFy", L"x\xFFFDy"},
        {"LoneContinuationByte", "\x80", L"\xFFFD"},
        {"SequenceCutAtTheEnd", "xy\xE6\x95", L"xy\xFFFD"},
        {"OverlongSlash", "\xC0\xAF", L"\xFFFD\xFFFD"},
        {"OverlongThreeBytes", "\xE0\x80\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"AboveTheLastCodePoint", "\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    for (const Text& c : cases) {
        EXPECT_EQ(ToWide(c.utf8), c.wide) << c.name;
    }
}

// A name with a surrogate alone, legal on Windows, survives the way through UTF-8 (WTF-8).
TEST(Utf16, UnpairedSurrogatesConvertBothWays) {
    const Text cases[] = {
        {"LoneHighSurrogate", "x\xED\xA0\x80y", L"x\xD800y"},
        {"LoneLowSurrogateAtTheEnd", "x\xED\xB0\x80", L"x\xDC00"},
        {"LowBeforeHigh", "\xED\xB8\x80\xED\xA0\xBD", L"\xDE00\xD83D"},
        {"HighBeforeAPair", "\xED\xA0\x80" + Utf8(u8"😀"), L"\xD800\xD83D\xDE00"},
    };
    for (const Text& c : cases) {
        EXPECT_EQ(ToUtf8(c.wide), c.utf8) << c.name;
        EXPECT_EQ(ToWide(c.utf8), c.wide) << c.name;
    }
}

}  // namespace
