#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Hexadecimal digits as every reader of hex text in the program knows them.

// The value of a hex digit of either case, -1 for any other character.
int HexDigitOf(char c);

// The digits the Checker's hex box accepts: 0-9 and upper-case A-F only.
bool IsUpperCaseHexDigit(char c);

// Decodes digits, two per byte and in order, into bytes, which holds (digits.size() + 1) / 2 of
// them; an odd count reads as if a "0" stood in front. Every character must be a hex digit of
// either case: callers check their own rules first.
void DecodeHexPairsInto(std::string_view digits, std::span<std::uint8_t> bytes);

// A checksum's 1 to 8 hex digits of either case, nothing else; nullopt for anything else.
std::optional<std::uint32_t> ParseChecksumDigits(std::string_view digits);

// The character that starts at text[index] as an error message names it: itself in quotes when it
// is printable ASCII or a whole UTF-8 character ('#', '中'), else its first byte as \xNN.
std::string DescribeCharacterAt(std::string_view text, std::size_t index);

// "'中' at position 5": the character that starts at text[index] and its byte position from 1.
std::string CharacterAtPosition(std::string_view text, std::size_t index);
