// Any bytes as a formula and as the texts of its variables: every calculation ends in a finite
// value or in one of the engine's exceptions, and the throwing and non-throwing paths agree.
//
// Input: one byte choosing the decimal separator ('.' gives '.', anything else ','), then
// lines separated by '\n': the formula, the texts of x, k and m, and up to four whole lines
// ("name=value", or anything) added before x, k and m, so they can shadow them.

#include "formula/CalcSetup.h"
#include "formula/DecimalSeparator.h"
#include "formula/DoubleFormula.h"
#include "formula/Gradient.h"
#include "formula/MathPars.h"
#include "formula/NumberFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

constexpr std::size_t ExtraLineCount = 4;
const char* const VariableNames[] = {"x", "k", "m"};

[[noreturn]] void Fail(const char* what, std::string_view formula, const std::string& detail)
{
    std::fprintf(stderr, "formula_fuzz: %s\n  formula: \"%.*s\"\n  %s\n", what, int(formula.size()),
                 formula.data(), detail.c_str());
    std::abort();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead == 0xE0)
            length = 3, low = 0xA0;
        else if (lead == 0xED)
            length = 3, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF)
            length = 3;
        else if (lead == 0xF0)
            length = 4, low = 0x90;
        else if (lead == 0xF4)
            length = 4, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3)
            length = 4;
        else
            return false;
        if (i + length > text.size())
            return false;
        for (std::size_t j = 1; j < length; ++j) {
            const auto byte = static_cast<unsigned char>(text[i + j]);
            if (j == 1 ? (byte < low || byte > high) : (byte & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

bool ThrownAs(const formula::Exception& e, formula::TErrorKind kind)
{
    using namespace formula;
    switch (kind) {
    case ekUntrueSequence:
        return typeid(e) == typeid(EUntrueSequence);
    case ekUnknownSymbol:
        return typeid(e) == typeid(EUnknownSymbol);
    case ekUndeclaredIdentifier:
        return typeid(e) == typeid(EUndeclaredIdentifier);
    case ekUnknownFunction:
        return typeid(e) == typeid(EUnknownFunction);
    case ekConvertError:
        return typeid(e) == typeid(EConvertError);
    case ekInvalidOp:
        return typeid(e) == typeid(EInvalidOp);
    case ekZeroDivide:
        return typeid(e) == typeid(EZeroDivide);
    case ekOverflow:
        return typeid(e) == typeid(EOverflow);
    case ekNone:
        break;
    }
    return false;
}

struct TInput
{
    std::string_view Formula;
    std::vector<std::string_view> Values;      // of x, k and m, as many as given
    std::vector<std::string_view> ExtraLines;  // at most ExtraLineCount
};

TInput Split(std::string_view text)
{
    TInput input;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    input.Formula = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (input.Values.size() < std::size(VariableNames))
            input.Values.push_back(lines[i]);
        else if (input.ExtraLines.size() < ExtraLineCount)
            input.ExtraLines.push_back(lines[i]);
    }
    return input;
}

// The caller's side of every calculation: the formula, then pi, e and the variables.
void Prepare(formula::TMathParser& parser, const TInput& input)
{
    formula::TVarList& variables = formula::StartCalculation(parser, input.Formula);
    for (std::string_view line : input.ExtraLines)
        variables.Add(line);
    for (std::size_t i = 0; i < input.Values.size(); ++i)
        variables.Add(VariableNames[i], input.Values[i]);
}

formula::TCalcResult Evaluated(formula::TMathParser& parser, std::string_view formula)
{
    try {
        return parser.Evaluate();
    } catch (const std::exception& e) {
        Fail("Evaluate threw", formula, std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        Fail("Evaluate threw", formula, "an object that is not an exception");
    }
}

void CheckOutcome(const formula::TCalcResult& result, std::string_view formula)
{
    if (result.Ok()) {
        if (!std::isfinite(result.Value))
            Fail("a value that is not finite", formula, std::to_string(result.Value));
        return;
    }
    if (result.Error.Kind > formula::ekOverflow)
        Fail("an unknown error kind", formula, std::to_string(int(result.Error.Kind)));
    if (result.Error.Message.empty() || !IsUtf8(result.Error.Message))
        Fail("an empty message or one that is not UTF-8", formula, result.Error.Message);
}

// Calculate must give what Evaluate gave: the same value bits or the same class and message.
void CheckCalculate(formula::TMathParser& parser, const formula::TCalcResult& expected,
                    std::string_view formula)
{
    try {
        const double value = parser.Calculate();
        if (!expected.Ok())
            Fail("Calculate gave a value where Evaluate failed", formula, expected.Error.Message);
        if (std::memcmp(&value, &expected.Value, sizeof value) != 0)
            Fail("Calculate and Evaluate gave different values", formula,
                 std::to_string(value) + " / " + std::to_string(expected.Value));
    } catch (const formula::Exception& e) {
        if (expected.Ok())
            Fail("Calculate threw where Evaluate gave a value", formula, e.what());
        if (!ThrownAs(e, expected.Error.Kind) || expected.Error.Message != e.what())
            Fail("Calculate threw another error than Evaluate reported", formula,
                 std::string(typeid(e).name()) + ": " + e.what() + " / " + expected.Error.Message);
    } catch (const std::exception& e) {
        Fail("Calculate threw an exception outside the engine's", formula,
             std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        Fail("Calculate threw an object that is not an exception", formula, "");
    }
}

// The derivative pass of a formula the engine computed reads the same operands and reaches the
// same value, and it fails nowhere: a derivative that does not exist is NaN or infinite.
void CheckGradient(const formula::TMathParser& parser, const formula::TCalcResult& computed,
                   std::string_view formula)
{
    std::vector<std::string> names;
    for (int i = 0; i < parser.Variables().Count(); ++i) {
        const std::string& line = parser.Variables()[i];
        names.push_back(line.substr(0, line.find('=')));
    }
    try {
        const double value = double(formula::FormulaGradient(parser, names).Value);
        if (std::memcmp(&value, &computed.Value, sizeof value) != 0)
            Fail("the derivative pass reached another value", formula,
                 std::to_string(value) + " / " + std::to_string(computed.Value));
    } catch (const std::exception& e) {
        Fail("the derivative pass threw", formula, std::string(typeid(e).name()) + ": " + e.what());
    }
}

// The value of a number of the formula or of a line's text, if it reads.
std::optional<long double> ReadLeaf(std::string_view text)
{
    long double value = 0;
    if (formula::ReadExtended(text, formula::DecimalSeparator(), value) != formula::ekNone)
        return std::nullopt;
    return value;
}

// Whether the formula is one where the compiled form and the engine must fail at the same
// points and otherwise agree closely: products, quotients, whole powers 1 to 3, sqr, sqrt, abs
// and the unary minus of numbers and variables that are 0 or between 1E-10 and 1E10 in
// magnitude, so that no intermediate leaves 1E±250: nothing overflows, underflows or cancels,
// and the engine's rounding to 15 digits is the only difference.
bool Comparable(const formula::TMathParser& parser)
{
    const formula::TStack& postfix = parser.Postfix();
    std::vector<double> bounds;  // the largest |log10| of each value on the stack
    for (int i = 0; i < postfix.Top(); ++i) {
        const formula::TLexeme& lexeme = postfix.Item(i);
        std::optional<long double> leaf;
        switch (lexeme.Kind) {
        case formula::lkNumber:
            leaf = ReadLeaf(lexeme.Text);
            break;
        case formula::lkVariable: {
            const int line = parser.Variables().IndexOf(lexeme.Text);
            if (line >= 0)
                leaf = ReadLeaf(parser.Variables().ValueAt(line));
            break;
        }
        case formula::lkFunction:
            if (bounds.empty())
                return false;
            if (lexeme.Text == "sqr")
                bounds.back() *= 2;
            else if (lexeme.Text != "sqrt" && lexeme.Text != "abs")
                return false;
            break;
        case formula::lkUnary:
            break;
        case formula::lkBinary: {
            if (bounds.size() < 2)
                return false;
            const char operation = lexeme.Text[0];
            if (operation == '^') {
                const formula::TLexeme& exponent = postfix.Item(i - 1);
                if (exponent.Kind != formula::lkNumber
                    || (exponent.Text != "1" && exponent.Text != "2" && exponent.Text != "3"))
                    return false;
                bounds.pop_back();
                bounds.back() *= exponent.Text[0] - '0';
            } else if (operation == '*' || operation == '/') {
                const double right = bounds.back();
                bounds.pop_back();
                bounds.back() += right;
            } else {
                return false;
            }
            break;
        }
        default:
            return false;
        }
        if (lexeme.Kind == formula::lkNumber || lexeme.Kind == formula::lkVariable) {
            const long double magnitude = leaf ? std::fabs(*leaf) : -1;
            if (magnitude != 0 && !(magnitude >= 1e-10L && magnitude <= 1e10L))
                return false;
            bounds.push_back(10);
        }
        if (bounds.empty() || bounds.back() > 250)
            return false;
    }
    return true;
}

// The formula compiled for fast evaluation, from a parser whose formula translated: it
// compiles and evaluates at the lines' values without fault, and where the formula is
// Comparable it is NaN exactly where the engine failed and close to its value elsewhere.
void CheckCompiled(const formula::TMathParser& parser, const formula::TCalcResult& computed,
                   std::string_view formula)
{
    const formula::TErrorKind kind = computed.Error.Kind;
    const bool fault = kind == formula::ekInvalidOp || kind == formula::ekZeroDivide
                       || kind == formula::ekOverflow;
    if (!computed.Ok() && !(fault && Comparable(parser)))
        return;
    std::vector<std::string> names;
    std::vector<double> values;
    for (int i = 0; i < parser.Variables().Count(); ++i) {
        const std::string& line = parser.Variables()[i];
        names.push_back(line.substr(0, line.find('=')));
        // The value the engine reads for that name, from the first line of the name (a line
        // without "=" is named by none).
        const int read = parser.Variables().IndexOf(names.back());
        const std::optional<long double> value =
            read < 0 ? std::nullopt : ReadLeaf(parser.Variables().ValueAt(read));
        values.push_back(value ? static_cast<double>(*value) : 0.0);
    }
    double compiled = 0;
    try {
        compiled = formula::TDoubleFormula(parser, names)(values.data());
    } catch (const std::exception& e) {
        Fail("the compiled formula threw", formula,
             std::string(typeid(e).name()) + ": " + e.what());
    }
    if (!Comparable(parser))
        return;
    if (!computed.Ok()) {
        if (!std::isnan(compiled))
            Fail("the compiled formula gave a value where the engine failed", formula,
                 std::to_string(compiled) + " / " + computed.Error.Message);
        return;
    }
    if (!(std::fabs(compiled - computed.Value) <= 1e-11 * std::fabs(computed.Value)))
        Fail("the compiled formula is far from the engine's value", formula,
             std::to_string(compiled) + " / " + std::to_string(computed.Value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    formula::SetDecimalSeparator(!bytes.empty() && bytes[0] == '.' ? '.' : ',');
    const TInput input = Split(bytes.empty() ? bytes : bytes.substr(1));

    formula::TMathParser parser;
    Prepare(parser, input);
    const formula::TCalcResult result = Evaluated(parser, input.Formula);
    CheckOutcome(result, input.Formula);

    // Again on the same parser, which keeps its storage and its rewritten text between calls,
    // as the plotter's does.
    Prepare(parser, input);
    CheckCalculate(parser, result, input.Formula);
    if (result.Ok())
        CheckGradient(parser, result, input.Formula);
    CheckCompiled(parser, result, input.Formula);
    return 0;
}
