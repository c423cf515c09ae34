/*
 * Maps an error kind to the Russian message the user sees and to the exception class thrown for
 * it. Code that reports errors as values fills a TCalcError first; the shorter Raise overload and
 * RaiseFault then both go through the two-argument Raise, whose switch alone picks the class.
 */
#include "formula/Errors.h"

#include "formula/Utf8.h"

namespace formula {

const char* FaultMessage(TErrorKind kind)
{
    switch (kind) {
    case ekInvalidOp:
        return "Недопустимая операция с плавающей точкой";
    case ekZeroDivide:
        return "Деление на ноль при операции с плавающей точкой";
    case ekOverflow:
        return "Переполнение при операции с плавающей точкой";
    default:
        return "";
    }
}

std::string ConvertErrorMessage(std::string_view text)
{
    std::string message = "'";
    message += Sanitized(text);
    message += "' не является допустимым числом";
    return message;
}

void Raise(TErrorKind kind, const std::string& message)
{
    switch (kind) {
    case ekUntrueSequence:
        throw EUntrueSequence(message);
    case ekUnknownSymbol:
        throw EUnknownSymbol(message);
    case ekUndeclaredIdentifier:
        throw EUndeclaredIdentifier(message);
    case ekUnknownFunction:
        throw EUnknownFunction(message);
    case ekConvertError:
        throw EConvertError(message);
    case ekInvalidOp:
        throw EInvalidOp(message);
    case ekZeroDivide:
        throw EZeroDivide(message);
    case ekOverflow:
        throw EOverflow(message);
    case ekNone:
        break;
    }
    // Reached for ekNone, which callers must not pass. std::logic_error does not derive from
    // EUserError, so the mistake counts as a fault of the program.
    throw std::logic_error("Raise without an error");
}

void Raise(const TCalcError& error)
{
    Raise(error.Kind, error.Message);
}

void RaiseFault(TErrorKind kind)
{
    Raise(kind, FaultMessage(kind));
}

}  // namespace formula
