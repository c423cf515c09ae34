/*
 * Evaluates a formula with given values, or lists its variables, and writes the answer to out
 * while notes and calculation errors go to err. Malformed arguments throw EUsage before anything
 * is written; a failed evaluation is caught here and becomes status 1.
 */
#include "cli/FormulaVerbs.h"

#include "formula/CalcSetup.h"
#include "formula/Errors.h"
#include "formula/FormulaText.h"
#include "formula/MathPars.h"
#include "formula/NumberFormat.h"

#include <ostream>
#include <string_view>

namespace cli {

namespace {

// The engine takes the first line of a name (in any letter case), so a value given again
// would be dropped without a word: say which one counts.
void NoteUnusedValues(const formula::TVarList& variables, std::ostream& err)
{
    for (int i = 0; i < variables.Count(); ++i) {
        const std::string_view line = variables[i];
        const std::string_view name = line.substr(0, line.find('='));
        const int first = variables.IndexOf(name);
        // For "x=1 x=2" the second line finds the first one's index, so "x=2" is reported. A line
        // that finds itself is the one in use.
        if (first == i)
            continue;
        // The name is shown as first spelled: after "X=1", a later "x=2" is answered with "X".
        const std::string_view firstLine = variables[first];
        err << "Значение " << line << " не используется: " << firstLine.substr(0, name.size())
            << " уже задано (" << variables.ValueAt(first) << ")\n";
    }
}

}  // namespace

void NoteUnaryMinus(std::string_view formula, std::ostream& err)
{
    if (formula::UnaryMinusBeforePower(formula))
        err << formula::UnaryMinusPowerNote << '\n';
}

int RunEval(const TCliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.empty())
        throw EUsage("eval needs a formula");
    for (std::size_t i = 1; i < args.Positional.size(); ++i)
        if (args.Positional[i].find('=') == std::string::npos)
            throw EUsage("\"" + args.Positional[i] + "\" is not NAME=VALUE");
    NoteUnaryMinus(args.Positional[0], err);
    formula::TMathParser parser;
    formula::TVarList& variables = formula::StartCalculation(parser, args.Positional[0]);
    for (std::size_t i = 1; i < args.Positional.size(); ++i)
        variables.Add(args.Positional[i]);
    // This runs after all values are added and before the calculation, so the notes appear even if
    // that fails.
    NoteUnusedValues(variables, err);
    try {
        // Calculate finishes before the first write, so a failure leaves out untouched.
        out << formula::FormatGeneral(parser.Calculate()) << '\n';
        return 0;
    } catch (const formula::Exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}

int RunVars(const TCliArgs& args, std::ostream& out)
{
    if (args.Positional.size() != 1)
        throw EUsage("vars needs exactly one formula");
    out << formula::FormulaVars(args.Positional[0]) << '\n';
    return 0;
}

}  // namespace cli
