#include "formula/CalcSetup.h"

#include "formula/NumberFormat.h"

#include <numbers>

namespace formula {

TConstantTexts TConstantTexts::Current()
{
    return {FormatGeneral(std::numbers::pi_v<long double>),
            FormatGeneral(std::numbers::e_v<long double>)};
}

TVarList& StartCalculation(TMathParser& parser, std::string_view expression)
{
    return StartCalculation(parser, expression, TConstantTexts::Current());
}

TVarList& StartCalculation(TMathParser& parser, std::string_view expression,
                           const TConstantTexts& constants)
{
    parser.SetExpression(expression);
    TVarList& variables = parser.Variables();
    variables.Clear();
    variables.Add("pi", constants.Pi);
    variables.Add("e", constants.E);
    return variables;
}

}  // namespace formula
