#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8. Routines that count, show or report characters work on code points; a byte
// that does not start a valid sequence counts as one character and is shown as U+FFFD, and so is
// the character 0, which would end a message early.
namespace formula {

struct TCodePoint
{
    char32_t Value;      // U+FFFD for an invalid byte
    std::size_t Length;  // bytes taken from the text, at least 1
};

// The code point starting at text[pos]; pos must be inside the text.
TCodePoint DecodeAt(std::string_view text, std::size_t pos);

// Number of code points in text.
std::size_t CodePointCount(std::string_view text);

// The text with every invalid byte and every character 0 replaced by U+FFFD.
std::string Sanitized(std::string_view text);

// The code point at text[pos] as shown to the user.
std::string CharacterAt(std::string_view text, std::size_t pos);

}  // namespace formula
