#pragma once

#include "formula/Errors.h"

#include <string>
#include <vector>

// The least-squares straight line y = m + k·x.
namespace measure {

// y = M + K·x; the errors are confidence errors, already multiplied by the Student coefficient.
struct TLineFit
{
    double M = 0;
    double K = 0;
    double ErrM = 0;
    double ErrK = 0;
};

// A line that cannot be fitted, with the message shown to the user.
class ELineFit : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

inline const char* const SameXMessage = "Все значения x одинаковы: прямую построить нельзя";

// Whether every x is the same (then no line can be fitted; a single point included).
bool AllXEqual(const std::vector<double>& x);

// The least-squares line through (x[i], y[i]); t is the Student coefficient. Through the origin
// when some point is exactly (0; 0). Throws ELineFit when all x are equal, and the engine's
// floating-point errors on an arithmetic fault.
TLineFit FitLine(const std::vector<double>& x, const std::vector<double>& y, double t);

}  // namespace measure
