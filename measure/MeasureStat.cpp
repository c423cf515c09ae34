#include "measure/MeasureStat.h"

#include "formula/CharClass.h"
#include "formula/Checked.h"
#include "formula/DecimalSeparator.h"
#include "formula/NumberFormat.h"
#include "formula/Trigonometry.h"
#include "measure/StudentTable.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace measure {

namespace {

using formula::Checked;
using formula::CheckedDivide;
using formula::IsDigit;

bool IsNameChar(char c)
{
    return IsDigit(c) || c == '_' || formula::IsLatinLetter(c);
}

// An integer with an optional minus, read as a number; false for another shape and for
// digits beyond the range of a double.
bool ReadWholeNumber(std::string_view text, double& value)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty())
        return false;
    for (const char c : digits)
        if (!IsDigit(c))
            return false;
    return formula::ReadDouble(text, formula::DecimalSeparator(), value) == formula::ekNone;
}

// The text inside parentheses as an exponent or base: an integer as written, or the quotient
// of "a/b" in the general format. fallback for any other shape or a zero denominator.
std::string ParenthesizedNumber(std::string_view inner, std::string_view fallback)
{
    double a = 0;
    const std::size_t slash = inner.find('/');
    if (slash == std::string_view::npos)
        return std::string(ReadWholeNumber(inner, a) ? inner : fallback);
    double b = 0;
    if (!ReadWholeNumber(inner.substr(0, slash), a) || !ReadWholeNumber(inner.substr(slash + 1), b)
        || b == 0)
        return std::string(fallback);
    return formula::FormatGeneral(a / b, formula::GeneralDigits);
}

// The leading digits of text, "" when it does not start with a digit.
std::string_view LeadingDigits(std::string_view text)
{
    std::size_t end = 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return text.substr(0, end);
}

// A text that is not a number counts as fallback.
double NumberOr(const std::string& text, double fallback)
{
    double value = 0;
    return formula::ReadDouble(text, formula::DecimalSeparator(), value) == formula::ekNone
               ? value
               : fallback;
}

bool Contains(std::string_view text, const std::string& part)
{
    return text.find(part) != std::string_view::npos;
}

std::string Call(std::string_view function, std::string_view name)
{
    return std::string(function) + '(' + std::string(name) + ')';
}

// The formula engine's faults for a logarithm: 0 divides by zero, a negative is invalid.
double Ln(double x)
{
    if (x < 0)
        formula::RaiseFault(formula::ekInvalidOp);
    if (x == 0)
        formula::RaiseFault(formula::ekZeroDivide);
    return std::log(x);
}

// Statistics steps; RelError is still the plain AbsError / Mean.
TMeasureStat ColumnStat(int level, double g, const std::vector<double>& values)
{
    TMeasureStat stat;
    stat.InstrError = g;
    const double n = double(values.size());
    for (const double x : values)
        stat.Sum = Checked(stat.Sum + x);
    stat.Mean = CheckedDivide(stat.Sum, n);
    if (values.size() == 1) {
        stat.AbsError = g;  // the Student coefficient needs at least two values
    } else {
        for (const double x : values) {
            const double deviation = Checked(x - stat.Mean);
            stat.SumDev = Checked(stat.SumDev + deviation);
            stat.SumSqDev = Checked(stat.SumSqDev + Checked(deviation * deviation));
        }
        stat.StdDevMean = std::sqrt(CheckedDivide(stat.SumSqDev, n * (n - 1)));
        const int count = values.size() > std::size_t(INT_MAX) ? INT_MAX : int(values.size());
        const double random = Checked(StudentCoef(count, level) * stat.StdDevMean);
        // √(g² + Δr²) without overflowing the squares.
        stat.AbsError = Checked(std::hypot(g, random));
    }
    stat.RelError = CheckedDivide(stat.AbsError, stat.Mean);
    return stat;
}

// The power rules: a constant exponent, then sqrt and sqr calls of the variable.
double PowerRule(double eps, std::string_view formula, std::string_view name)
{
    eps = Checked(eps * NumberOr(VarExponent(formula, name), 1));
    // "sqrt(x)" does not contain "sqr(x)": each call is found on its own.
    if (Contains(formula, Call("sqrt", name)))
        eps /= 2;
    if (Contains(formula, Call("sqr", name)))
        eps = Checked(eps * 2);
    return eps;
}

// The variable as an exponent: of e, or of a constant base b; otherwise eps is kept.
double ExponentialRule(double eps, double dx, std::string_view formula, std::string_view name)
{
    if (Contains(formula, "e^" + std::string(name)) || Contains(formula, Call("exp", name)))
        return dx;
    const double base = NumberOr(PowerBase(formula, name), 0);
    return base == 0 ? eps : Checked(Ln(base) * dx);
}

// ln and log both divide by the natural logarithm of the mean, scaling what came before.
double LogarithmRules(double eps, double mean, std::string_view formula, std::string_view name)
{
    if (Contains(formula, Call("ln", name)))
        eps = CheckedDivide(eps, Ln(mean));
    if (Contains(formula, Call("log", name)))
        eps = CheckedDivide(eps, Ln(mean));
    return eps;
}

// √(1 − x̄²) of the arcsine's and arccosine's derivative; |x̄| > 1 is invalid.
double ArcsinRoot(double mean)
{
    const double rest = 1 - Checked(mean * mean);
    if (rest < 0)
        formula::RaiseFault(formula::ekInvalidOp);
    return std::sqrt(rest);
}

// 1 + x̄² of the arctangent's derivative.
double ArctgSquare(double mean)
{
    return Checked(mean * mean) + 1;
}

double InverseTrigRules(double eps, double dx, double mean, std::string_view formula,
                        std::string_view name)
{
    constexpr double HalfPi = std::numbers::pi / 2;
    if (Contains(formula, Call("arctg", name)))
        eps = CheckedDivide(dx, Checked(ArctgSquare(mean) * std::atan(mean)));
    if (Contains(formula, Call("arcctg", name)))
        eps = CheckedDivide(dx, Checked(ArctgSquare(mean) * (HalfPi - std::atan(mean))));
    if (Contains(formula, Call("arcsin", name)))
        eps = CheckedDivide(dx, ArcsinRoot(mean) * std::asin(mean));
    if (Contains(formula, Call("arccos", name)))
        eps = CheckedDivide(dx, ArcsinRoot(mean) * std::acos(mean));
    return eps;
}

// The formula without the inverse calls of the variable, so that "arcsin(x)" is not also
// taken for "sin(x)", nor "arctg(x)" for "tg(x)".
std::string WithoutInverseCalls(std::string_view formula, std::string_view name)
{
    std::string text(formula);
    for (const char* function : {"arcsin", "arccos", "arctg", "arcctg"}) {
        const std::string call = Call(function, name);
        for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at))
            text.erase(at, call.size());
    }
    return text;
}

// Sine and cosine stay within ±1, so they narrow to double safely.
double TrigRules(double eps, double dx, double mean, std::string_view formula,
                 std::string_view name)
{
    const std::string text = WithoutInverseCalls(formula, name);
    const double sine = double(formula::Sine(mean));
    const double cosine = double(formula::Cosine(mean));
    if (Contains(text, Call("sin", name)))
        eps = Checked(CheckedDivide(cosine, sine) * dx);
    if (Contains(text, Call("cos", name)))
        eps = Checked(CheckedDivide(sine, cosine) * dx);
    // "tg(x)" is part of "ctg(x)", and both share the rule.
    if (Contains(text, Call("tg", name)))
        eps = CheckedDivide(Checked(2 * dx), double(formula::Sine(2.0L * mean)));
    return eps;
}

}  // namespace

std::string VarExponent(std::string_view formula, std::string_view name)
{
    const std::size_t at = formula.find(std::string(name) + '^');
    if (at == std::string_view::npos)
        return "1";
    const std::string_view after = formula.substr(at + name.size() + 1);
    if (const std::string_view digits = LeadingDigits(after); !digits.empty()) {
        double value = 0;
        return ReadWholeNumber(digits, value) ? std::string(digits) : "1";
    }
    const std::size_t close = after.find(')');
    if (!after.starts_with('(') || close == std::string_view::npos)
        return "1";
    return ParenthesizedNumber(after.substr(1, close - 1), "1");
}

std::string PowerBase(std::string_view formula, std::string_view name)
{
    const std::size_t at = formula.find('^' + std::string(name));
    if (at == std::string_view::npos || at == 0)
        return "0";
    const std::string_view before = formula.substr(0, at);
    if (IsDigit(before.back())) {
        std::size_t start = before.size();
        while (start > 0 && IsDigit(before[start - 1]))
            --start;
        // "a2^x" raises to x the variable a2's value, not the constant 2.
        if (start > 0 && IsNameChar(before[start - 1]))
            return "0";
        double value = 0;
        const std::string_view digits = before.substr(start);
        return ReadWholeNumber(digits, value) ? std::string(digits) : "0";
    }
    const std::size_t open = before.rfind('(');
    if (before.back() != ')' || open == std::string_view::npos)
        return "0";
    // "sqr(2)^x" raises a function's value, not the number in its parentheses.
    if (open > 0 && IsNameChar(before[open - 1]))
        return "0";
    return ParenthesizedNumber(before.substr(open + 1, before.size() - open - 2), "0");
}

TMeasureStat CalcMeasureStat(std::string_view formula, std::string_view name, int level, double g,
                             const std::vector<double>& values)
{
    if (values.empty())
        throw std::invalid_argument("CalcMeasureStat: a variable without values");
    TMeasureStat stat = ColumnStat(level, g, values);
    const double mean = stat.Mean;
    const double dx = stat.AbsError;
    double eps = PowerRule(stat.RelError, formula, name);
    eps = ExponentialRule(eps, dx, formula, name);
    eps = LogarithmRules(eps, mean, formula, name);
    eps = InverseTrigRules(eps, dx, mean, formula, name);
    eps = TrigRules(eps, dx, mean, formula, name);
    stat.RelError = std::fabs(eps);
    return stat;
}

}  // namespace measure
