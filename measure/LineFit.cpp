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

}  // namespace measure
