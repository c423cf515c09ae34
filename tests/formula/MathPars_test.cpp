#include "CalcHelper.h"

#include "formula/Errors.h"

#include <gtest/gtest.h>

using namespace formula;

namespace {

struct TValueCase
{
    const char* Name;
    const char* Formula;
    double Expected;
};

class CalculateValue : public ::testing::TestWithParam<TValueCase>
{
};

TEST_P(CalculateValue, MatchesHandResult)
{
    TMathParser parser;
    const TCalcResult result = Calc(parser, GetParam().Formula, {{"x", "3"}, {"y", "0"}});
    ASSERT_TRUE(result.Ok()) << result.Error.Message;
    EXPECT_EQ(result.Value, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Language, CalculateValue,
    ::testing::Values(
        TValueCase{"ProductBeforeSum", "2+3*4", 14}, TValueCase{"Parentheses", "(2+3)*4", 20},
        TValueCase{"PowerIsLeftAssociative", "2^3^2", 64},
        TValueCase{"UnaryMinusBindsTighterThanPower", "-2^2", 4},
        TValueCase{"UnaryMinusOfVariableSquared", "-x^2", 9},
        TValueCase{"DivisionIsLeftAssociative", "8/2/2", 2},
        TValueCase{"SubtractionIsLeftAssociative", "2-3-4", -5},
        TValueCase{"QuotientPassesThroughFifteenDigits", "1/3*3", 0.999999999999999},
        TValueCase{"FunctionBindsTighterThanPower", "sin(y)^2", 0},
        TValueCase{"FunctionTimesNumber", "sqrt(x*3)*2", 6}, TValueCase{"TypedTilde", "~x", -3},
        TValueCase{"MinusAfterParenthesis", "x*(-2)", -6},
        TValueCase{"BlanksAndReturns", " x \r+\t1", 4}, TValueCase{"SingleNumber", "7", 7},
        TValueCase{"SingleNumberIsNotRounded", "12345678901234567", 12345678901234567.0},
        TValueCase{"ZeroToTheZero", "0^0", 1},
        TValueCase{"NegativeBaseWholeExponent", "(-2)^3", -8},
        TValueCase{"NegativeWholeExponent", "2^(-2)", 0.25},
        TValueCase{"FractionalExponent", "4^(1/2)", 2},
        TValueCase{"ZeroToAPositivePower", "0^(1/2)", 0},
        TValueCase{"UnderflowIsNoError", "10^(-5000)+1/10^4000+(1/10)^5000", 0},
        TValueCase{"Pi", "pi", 3.14159265358979},
        TValueCase{"AllThirteenFunctions",
                   "arctg(y)+arcsin(y)+arccos(1)+exp(y)+sin(y)+cos(y)+tg(y)+sqrt(y)+ln(1)"
                   "+sqr(x)+log(100)+abs(-x)",
                   1 + 1 + 9 + 2 + 3},
        TValueCase{"LongFormulaBeyondThirtyEntries",
                   "1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"
                   "+((((((((((((((((((((((((((((((((((x))))))))))))))))))))))))))))))))))",
                   41}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TErrorCase
{
    const char* Name;
    const char* Formula;
    TErrorKind Kind;
    const char* Message;
};

class CalculateError : public ::testing::TestWithParam<TErrorCase>
{
};

TEST_P(CalculateError, StopsWithItsClassAndMessage)
{
    TMathParser parser;
    const TCalcResult result = Calc(parser, GetParam().Formula, {{"x", "3"}, {"y", "0"}});
    EXPECT_EQ(result.Error.Kind, GetParam().Kind);
    EXPECT_EQ(result.Error.Message, GetParam().Message);
}

constexpr const char* InvalidOp = "Недопустимая операция с плавающей точкой";
constexpr const char* ZeroDivide = "Деление на ноль при операции с плавающей точкой";
constexpr const char* Overflow = "Переполнение при операции с плавающей точкой";

INSTANTIATE_TEST_SUITE_P(
    Scan, CalculateError,
    ::testing::Values(
        TErrorCase{"BinaryAfterBinary", "2*-x", ekUntrueSequence,
                   "Бинарная операция не может следовать за Бинарная операция"},
        TErrorCase{"BlankKeepsMinusBinary", "( -x)", ekUntrueSequence,
                   "Бинарная операция не может следовать за ("},
        TErrorCase{"VariableAfterNumber", "2x", ekUntrueSequence,
                   "Переменная не может следовать за число"},
        TErrorCase{"OpenAfterNumber", "2(x)", ekUntrueSequence, "( не может следовать за число"},
        TErrorCase{"BlankMakesFunctionAVariable", "sin (x)", ekUntrueSequence,
                   "( не может следовать за Переменная"},
        TErrorCase{"TwoVariables", "x y", ekUntrueSequence,
                   "Переменная не может следовать за Переменная"},
        TErrorCase{"Empty", "", ekUntrueSequence, ") не может следовать за ("},
        TErrorCase{"EndsInOperator", "x+", ekUntrueSequence,
                   ") не может следовать за Бинарная операция"},
        TErrorCase{"TwoUnaryMinuses", "~~x", ekUntrueSequence,
                   "Унарная операция не может следовать за Унарная операция"},
        TErrorCase{"InvalidFirstCharacter", "!x", ekUnknownSymbol, "Недопустимый символ ! 1"},
        TErrorCase{"InvalidCharacterAfterName", "x!", ekUnknownSymbol, "Неопределенный символ ! 2"},
        TErrorCase{"NumbersAreWhole", "3.14", ekUnknownSymbol, "Неопределенный символ . 2"},
        TErrorCase{"TabAfterName", "x\t+1", ekUnknownSymbol, "Неопределенный символ \t 2"},
        TErrorCase{"CyrillicLetterIsOneCharacter", "x+ж+y", ekUnknownSymbol,
                   "Недопустимый символ ж 3"},
        TErrorCase{"CyrillicLetterInsideName", "xж", ekUnknownSymbol, "Неопределенный символ ж 2"},
        TErrorCase{"InvalidByteShownAsReplacement", "1+\xff", ekUnknownSymbol,
                   "Недопустимый символ \xEF\xBF\xBD 3"},
        TErrorCase{"SurplusClosingParenthesis", "x)+1", ekUntrueSequence,
                   "Лишняя закрывающая скобка"},
        TErrorCase{"SequenceErrorBeforeTheSurplus", "x+)", ekUntrueSequence,
                   ") не может следовать за Бинарная операция"},
        TErrorCase{"MissingClosingParenthesis", "(x+1", ekUntrueSequence,
                   "Не хватает закрывающей скобки"},
        TErrorCase{"MissingAfterOperator", "2*(x+1", ekUntrueSequence,
                   "Не хватает закрывающей скобки"},
        TErrorCase{"SequenceErrorBeforeTheMissing", "((x+", ekUntrueSequence,
                   ") не может следовать за Бинарная операция"}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Evaluation, CalculateError,
    ::testing::Values(
        TErrorCase{"NoSuchVariable", "2*z", ekUndeclaredIdentifier,
                   "Неопределено значение символа z"},
        TErrorCase{"FunctionNamesKeepTheirCase", "x+Sin(y)", ekUnknownFunction,
                   "Неизвестный символ Sin 3"},
        TErrorCase{"NoSuchFunction", "f(1)", ekUnknownFunction, "Неизвестный символ f 1"},
        TErrorCase{"SquareRootOfNegative", "sqrt(-1)", ekInvalidOp, InvalidOp},
        TErrorCase{"LogarithmOfNegative", "log(-x)", ekInvalidOp, InvalidOp},
        TErrorCase{"ArcsineBeyondOne", "arcsin(x)", ekInvalidOp, InvalidOp},
        TErrorCase{"ArccosineOfHuge", "arccos(10^3000)", ekOverflow, Overflow},
        TErrorCase{"ZeroByZero", "y/0", ekInvalidOp, InvalidOp},
        TErrorCase{"NegativeBaseFractionalExponent", "(-8)^(1/3)", ekInvalidOp, InvalidOp},
        TErrorCase{"DivisionByZero", "1/0", ekZeroDivide, ZeroDivide},
        TErrorCase{"LnOfZero", "ln(0)", ekZeroDivide, ZeroDivide},
        TErrorCase{"LogOfZero", "log(y)", ekZeroDivide, ZeroDivide},
        TErrorCase{"CotangentOfZero", "ctg(0)", ekZeroDivide, ZeroDivide},
        TErrorCase{"ZeroToANegativePower", "0^(-1)", ekZeroDivide, ZeroDivide},
        TErrorCase{"ZeroToANegativeFraction", "0^(-1/2)", ekZeroDivide, ZeroDivide},
        TErrorCase{"BeyondDouble", "10^400", ekOverflow, Overflow},
        TErrorCase{"BeyondExtended", "10^3000*10^3000", ekOverflow, Overflow},
        TErrorCase{"NegativePowerOfTiny", "(1/10^3000)^(-2)", ekOverflow, Overflow},
        TErrorCase{"ExponentialOverflow", "exp(100000)", ekOverflow, Overflow},
        TErrorCase{"PowerOverflowByLogarithm", "2^(10^30/3)", ekOverflow, Overflow}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Variables, FirstLineWinsWithoutRegardToCase)
{
    TMathParser parser;
    EXPECT_EQ(Calc(parser, "x", {{"X", "5"}}).Value, 5);
    EXPECT_EQ(Calc(parser, "X", {{"x", "5"}, {"x", "6"}}).Value, 5);
    // pi and e come first, so a later line cannot change them.
    EXPECT_EQ(Calc(parser, "pi", {{"pi", "3"}}).Value, 3.14159265358979);
    EXPECT_EQ(Calc(parser, "x", {{"x", ""}}).Error.Message, "Неопределено значение символа x");
    // A single variable is its value unrounded; a computed result has 15 digits.
    EXPECT_EQ(Calc(parser, "x", {{"x", "0,12345678901234567"}}).Value, 0.12345678901234567);
    EXPECT_EQ(Calc(parser, "-x", {{"x", "0,12345678901234567"}}).Value, -0.123456789012346);
}

TEST(Variables, ValueTextsAreReadWhenUsed)
{
    TMathParser parser;
    // y is looked up before x's text is read, so the missing y is reported first.
    TCalcResult result = Calc(parser, "x+y", {{"x", "abc"}});
    EXPECT_EQ(result.Error.Kind, ekUndeclaredIdentifier);
    result = Calc(parser, "x+y", {{"x", "abc"}, {"y", "1.5"}});
    EXPECT_EQ(result.Error.Kind, ekConvertError);
    EXPECT_EQ(result.Error.Message, "'abc' не является допустимым числом");
    result = Calc(parser, "f(x)", {{"x", "1.5"}});
    EXPECT_EQ(result.Error.Message, "'1.5' не является допустимым числом");
    EXPECT_EQ(Calc(parser, "x", {{"x", "1E5000"}}).Error.Kind, ekOverflow);
    EXPECT_EQ(Calc(parser, "x", {{"x", "1E400"}}).Error.Kind, ekOverflow);
    EXPECT_EQ(Calc(parser, "1" + std::string(5000, '0') + "*0").Error.Kind, ekOverflow);
    EXPECT_EQ(Calc(parser, "x", {{"x", "\xd0"}}).Error.Message,
              "'\xEF\xBF\xBD' не является допустимым числом");
}

TEST(Messages, ShowTheCharacterZeroAsAReplacement)
{
    // what() is a C string: a character 0 in a message would cut it short.
    TMathParser parser;
    EXPECT_EQ(Calc(parser, std::string("x\0", 2)).Error.Message,
              "Неопределенный символ \xEF\xBF\xBD 2");
    EXPECT_EQ(Calc(parser, "x", {{"x", std::string("1\0", 2)}}).Error.Message,
              "'1\xEF\xBF\xBD' не является допустимым числом");
}

TEST(Expression, ReadsBackWithTheUnaryMinusMarked)
{
    TMathParser parser;
    parser.SetExpression("-x*(-y)");
    EXPECT_EQ(parser.Expression(), "-x*(-y)");
    Calc(parser, "-x*(-y)", {{"x", "2"}, {"y", "3"}});
    EXPECT_EQ(parser.Expression(), "~x*(~y)");
    EXPECT_EQ(parser.Evaluate().Value, 6);
}

TEST(Expression, PostfixOrderOfTheConversion)
{
    TMathParser parser;
    parser.SetExpression("-x^2+sin(y)*3");
    parser.Translate();
    std::string order;
    for (int i = 0; i < parser.Postfix().Top(); ++i)
        order += parser.Postfix().Item(i).Text + " ";
    EXPECT_EQ(order, "x ~ 2 ^ y sin 3 * + ");
}

TEST(Expression, AFormulaOfAnyLengthWorks)
{
    std::string formula = "x";
    while (formula.size() < 5000)
        formula = "(" + formula + "+1)";
    TMathParser parser;
    const TCalcResult result = Calc(parser, formula, {{"x", "0"}});
    ASSERT_TRUE(result.Ok()) << result.Error.Message;
    EXPECT_EQ(result.Value, double((formula.size() - 1) / 4));
}

TEST(Calculate, ThrowsTheClassOfEachError)
{
    TMathParser parser;
    auto calculate = [&](const char* formula) {
        Calc(parser, formula, {{"x", "2"}, {"b", "1.5"}});
        return parser.Calculate();
    };
    EXPECT_EQ(calculate("x*x"), 4);
    EXPECT_THROW(calculate("2+*3"), EUntrueSequence);
    EXPECT_THROW(calculate("2$"), EUnknownSymbol);
    EXPECT_THROW(calculate("2*z"), EUndeclaredIdentifier);
    EXPECT_THROW(calculate("Sin(1)"), EUnknownFunction);
    EXPECT_THROW(calculate("b"), EConvertError);
    EXPECT_THROW(calculate("sqrt(-1)"), EInvalidOp);
    EXPECT_THROW(calculate("1/0"), EZeroDivide);
    EXPECT_THROW(calculate("10^400"), EOverflow);
}

}  // namespace
