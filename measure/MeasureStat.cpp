#include "measure/MeasureStat.h"

namespace measure {

std::string VarExponent(std::string_view, std::string_view)
{
    return "1";
}

std::string PowerBase(std::string_view, std::string_view)
{
    return "0";
}

TMeasureStat CalcMeasureStat(std::string_view, std::string_view, int, double,
                             const std::vector<double>&)
{
    return {};
}

}  // namespace measure
