#include "formula/DecimalSeparator.h"

namespace formula {

namespace {
char GSeparator = ',';
}

char DecimalSeparator()
{
    return GSeparator;
}

void SetDecimalSeparator(char separator)
{
    if (separator == ',' || separator == '.')
        GSeparator = separator;
}

}  // namespace formula
