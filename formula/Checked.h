#pragma once

#include "formula/Errors.h"

#include <cmath>

// Every floating-point result of the engine and the statistics passes through here: a fault
// becomes an exception (or an error value), never an infinity or a NaN on the screen.
namespace formula {

// ekNone for a finite result, otherwise the fault that produced it.
template <class T>
TErrorKind FaultOf(T result)
{
    if (std::isnan(result))
        return ekInvalidOp;
    if (std::isinf(result))
        return ekOverflow;
    return ekNone;
}

// result itself, or EInvalidOp / EOverflow.
template <class T>
T Checked(T result)
{
    if (const TErrorKind fault = FaultOf(result); fault != ekNone)
        RaiseFault(fault);
    return result;
}

// a / b, or EZeroDivide (b = 0, a ≠ 0), EInvalidOp (0 / 0), EOverflow.
template <class T>
T CheckedDivide(T a, T b)
{
    if (b == 0)
        RaiseFault(a == 0 ? ekInvalidOp : ekZeroDivide);
    return Checked(a / b);
}

}  // namespace formula
