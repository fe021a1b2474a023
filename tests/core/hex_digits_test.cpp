#include "core/hex_digits.h"

#include <gtest/gtest.h>

namespace {

// Whole characters in quotes, so that a message never cuts a UTF-8 character in two; a byte that
// starts no whole character, or one that does not print, as \xNN.
TEST(DescribeCharacterAt, QuotesWholeCharactersAndEscapesTheRest) {
    struct Case {
        std::string_view text;
        std::size_t index;
        const char* said;
    };
    const Case cases[] = {
        {"x", 0, "'x'"},
        {"1 ~", 1, "' '"},
        {"1 ~", 2, "'~'"},
        {"\v", 0, "\\x0B"},
        {"\x7F", 0, "\\x7F"},
        {"12中", 2, "'中'"},
        {"é!", 0, "'é'"},
        {"🙂", 0, "'🙂'"},
        {"中", 1, "\\xB8"},                // a continuation byte starts nothing
        {"\xE4\xB8", 0, "\\xE4"},          // cut short
        {"\xC0\xAF", 0, "\\xC0"},          // an overlong '/'
        {"\xED\xA0\x80", 0, "\\xED"},      // a surrogate
        {"\xF4\x90\x80\x80", 0, "\\xF4"},  // past U+10FFFF
        {"\xE4"
         "1"
         "\xB8",
         0, "\\xE4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeCharacterAt(c.text, c.index), c.said) << c.said;
    }
}

TEST(CharacterAtPosition, CountsBytesFromOne) {
    EXPECT_EQ(CharacterAtPosition("TW中u", 2), "'中' at position 3");
    EXPECT_EQ(CharacterAtPosition("#", 0), "'#' at position 1");
}

}  // namespace
