#include "measure/LineFit.h"

namespace measure {

bool AllXEqual(const std::vector<double>&)
{
    return false;
}

TLineFit FitLine(const std::vector<double>&, const std::vector<double>&, double)
{
    return {};
}

std::vector<std::string> LineFitLines(const TLineFit&, int, const std::string&, const std::string&)
{
    return {};
}

}  // namespace measure
