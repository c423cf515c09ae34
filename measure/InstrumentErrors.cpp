#include "measure/InstrumentErrors.h"

#include "formula/NumberFormat.h"

namespace measure {

double InstrumentError(std::string_view codeItem)
{
    int code = DefaultInstrumentCode;
    if (!formula::ReadInteger(codeItem, code) || code < 0 || code >= int(InstrumentErrors.size()))
        code = DefaultInstrumentCode;
    return InstrumentErrors[std::size_t(code)];
}

}  // namespace measure
