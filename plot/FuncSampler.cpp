#include "plot/FuncSampler.h"

#include "formula/NumberFormat.h"

namespace plot {

TSampler::TSampler(formula::TMathParser& parser, const std::string& f, double k, double m)
    : FParser(parser), FFormula(f), FConstants(formula::TConstantTexts::Current()),
      FK(formula::FormatGeneral(k)), FM(formula::FormatGeneral(m))
{}

formula::TCalcResult TSampler::At(double x)
{
    formula::TVarList& variables = formula::StartCalculation(FParser, FFormula, FConstants);
    variables.AddValue("x", x);
    variables.Add("k", FK);
    variables.Add("m", FM);
    return FParser.Evaluate();
}

double TSampler::Value(double x)
{
    const formula::TCalcResult result = At(x);
    return result.Ok() ? result.Value : UndefinedValue;
}

}  // namespace plot
