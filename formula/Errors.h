#pragma once

#include <stdexcept>
#include <string>

namespace formula {

// The base of every error that is the user's to mend (a formula, a number, a file, a picture):
// what() is the message shown to the user (UTF-8). The window shows it in its error box and
// zirvel-cli prints it and exits 1; any other exception is a fault of the program itself.
class EUserError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The common base of every error the engine and the number conversions report.
class Exception : public EUserError
{
public:
    using EUserError::EUserError;
};

// Scanner and evaluator errors of the formula engine.
class EUntrueSequence : public Exception
{
    using Exception::Exception;
};
class EUnknownSymbol : public Exception
{
    using Exception::Exception;
};
class EUndeclaredIdentifier : public Exception
{
    using Exception::Exception;
};
class EUnknownFunction : public Exception
{
    using Exception::Exception;
};

// A text that is not a number.
class EConvertError : public Exception
{
    using Exception::Exception;
};

// Floating-point faults: detected and raised, never turned into infinities or NaN.
class EMathError : public Exception
{
    using Exception::Exception;
};
class EInvalidOp : public EMathError
{
    using EMathError::EMathError;
};
class EZeroDivide : public EMathError
{
    using EMathError::EMathError;
};
class EOverflow : public EMathError
{
    using EMathError::EMathError;
};

// The error classes as values, for the paths that report an error without throwing.
enum TErrorKind : unsigned char {
    ekNone,
    ekUntrueSequence,
    ekUnknownSymbol,
    ekUndeclaredIdentifier,
    ekUnknownFunction,
    ekConvertError,
    ekInvalidOp,
    ekZeroDivide,
    ekOverflow,
};

struct TCalcError
{
    TErrorKind Kind = ekNone;
    std::string Message;
};

// The fixed messages of the three floating-point faults.
const char* FaultMessage(TErrorKind kind);

// "'text' не является допустимым числом", invalid UTF-8 shown as U+FFFD.
std::string ConvertErrorMessage(std::string_view text);

// Throws the exception class of kind with message; kind must not be ekNone.
[[noreturn]] void Raise(TErrorKind kind, const std::string& message);
[[noreturn]] void Raise(const TCalcError& error);
[[noreturn]] void RaiseFault(TErrorKind kind);  // one of the three floating-point faults

}  // namespace formula
