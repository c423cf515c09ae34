#include "cli/CliArgs.h"
#include "cli/FormulaVerbs.h"
#include "formula/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace cli;

namespace {

struct TOutput
{
    int Status;
    std::string Out, Err;
};

TOutput Eval(const std::vector<std::string>& args, char separator = ',')
{
    formula::SetDecimalSeparator(separator);
    std::ostringstream out, err;
    const int status = RunEval(ParseArgs(args, {"--sep"}), out, err);
    formula::SetDecimalSeparator(',');
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CliArgs, OnlyListedOptionsAreOptions)
{
    const TCliArgs parsed = ParseArgs({"eval", "--sep", ".", "-x^2", "--sep", "x=1"}, {"--sep"});
    EXPECT_EQ(parsed.Verb, "eval");
    EXPECT_EQ(parsed.Option("--sep"), ".");
    EXPECT_EQ(parsed.Positional, (std::vector<std::string>{"-x^2", "--sep", "x=1"}));
    EXPECT_EQ(ParseArgs({"eval", "--sep=,", "x"}, {"--sep"}).Option("--sep"), ",");
    EXPECT_EQ(ParseArgs({"eval", "--x"}, {"--sep"}).Positional[0], "--x");
    EXPECT_THROW(ParseArgs({"eval", "--sep"}, {"--sep"}), EUsage);
    EXPECT_THROW(ParseArgs({}, {"--sep"}), EUsage);
    EXPECT_THROW(SeparatorOption(ParseArgs({"eval", "--sep", ";"}, {"--sep"}), ','), EUsage);
    EXPECT_EQ(SeparatorOption(ParseArgs({"eval"}, {"--sep"}), '.'), '.');
}

TEST(CliEval, PrintsTheValueOrTheMessage)
{
    EXPECT_EQ(Eval({"eval", "-x^2", "x=3"}).Out, "9\n");
    EXPECT_EQ(Eval({"eval", "x/4", "x=1,5"}).Out, "0,375\n");
    EXPECT_EQ(Eval({"eval", "x/4", "x=1.5"}, '.').Out, "0.375\n");
    EXPECT_EQ(Eval({"eval", "pi*e"}).Out, "8,53973422267357\n");
    // Later lines cannot override pi and e; NAME=VALUE lines go in unchanged and in order.
    EXPECT_EQ(Eval({"eval", "pi+x", "pi=3", "x=1", "x=2"}).Out, "4,14159265358979\n");

    const TOutput failed = Eval({"eval", "x/4", "x=1.5"});
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Out, "");
    EXPECT_EQ(failed.Err, "'1.5' не является допустимым числом\n");
    EXPECT_EQ(Eval({"eval", "жx"}).Err, "Недопустимый символ ж 1\n");
    EXPECT_THROW(Eval({"eval"}), EUsage);
    EXPECT_THROW(Eval({"eval", "x", "x"}), EUsage);
}

TEST(CliVars, PrintsTheVariableLetters)
{
    std::ostringstream out;
    EXPECT_EQ(RunVars(ParseArgs({"vars", "(4*m/(h*pi*d^2))*10^6"}, {"--sep"}), out), 0);
    EXPECT_EQ(out.str(), "m; h; d\n");
    EXPECT_THROW(RunVars(ParseArgs({"vars"}, {"--sep"}), out), EUsage);
}
