#pragma once

#include <string>
#include <string_view>

// Plain text routines for the ";"-separated lists of the data table and for the formulas a
// user types. Items are trimmed of characters with codes 0 to 32 when read.
namespace formula {

// text without the characters with codes 0 to 32 at either end.
std::string_view Trimmed(std::string_view text);

// 0 for an empty text, otherwise 1 + the number of ";".
int ListCount(std::string_view list);

// Item index (0-based), trimmed. An index past the end gives the last item, a negative one
// the first; an empty list gives an empty text.
std::string ListItem(std::string_view list, int index);

// The first count items, trimmed and joined by ";" (repeating the last item when count
// passes the end); empty for count <= 0.
std::string ListFirst(std::string_view list, int count);

// True when every character is admissible in a user formula: ( ) * + - / ^, digits and the
// Latin letters a to z. rejected lists each other character followed by ";", in order.
bool ValidFormula(std::string_view formula, std::string& rejected);

// "Недопустимыe символы  " followed by the rejected characters, or an empty text for a valid
// formula. The «e» of "Недопустимыe" is the Latin letter, as the program has always written
// the message; it is kept on purpose.
std::string RejectedCharsMessage(std::string_view formula);

// The note shown where a unary minus stands before a power, as in «-x^2» or «e^(-x^2/2)»: the
// minus is applied first, so the power takes the negated value.
inline constexpr const char* UnaryMinusPowerNote =
    "Унарный минус выполняется раньше степени: -x^2 = (-x)^2 = x^2. Чтобы получить \u2212x\u00B2, "
    "запишите -(x^2).";

// Whether a unary minus (one at the start or right after "(") negates an operand, a function's
// value or a parenthesized group that is then raised to a power. Blanks are skipped.
bool UnaryMinusBeforePower(std::string_view formula);

// The one-letter variable names of a formula, joined by "; ", in order of first appearance:
// the Latin letters left once every function name, "pi" and "e" are taken out.
std::string FormulaVars(std::string_view formula);

}  // namespace formula
