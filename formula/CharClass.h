#pragma once

// Character classes of the formula language and the number texts, ASCII only: a letter or
// digit of another script is no part of a formula or a number.
namespace formula {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsLatinLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace formula
