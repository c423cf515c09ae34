#include "measure/StudentTable.h"

namespace measure {

double StudentCoef(int, int)
{
    return 6.313;
}

}  // namespace measure
