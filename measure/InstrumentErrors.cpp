/*
 * Looks up an instrument's scale error through CodeError, whose empty optional means no valid
 * code; one caller then falls back to the default, the other throws unless the item was empty.
 */
#include "measure/InstrumentErrors.h"

#include "formula/Errors.h"
#include "formula/NumberFormat.h"

#include <optional>

namespace measure {

namespace {

std::optional<double> CodeError(std::string_view codeItem)
{
    int code = 0;
    // The range is checked while code is still signed, since -1 cast to size_t would index far
    // outside the array.
    if (!formula::ReadInteger(codeItem, code) || code < 0 || code >= int(InstrumentErrors.size()))
        return std::nullopt;
    return InstrumentErrors[std::size_t(code)];
}

}  // namespace

double InstrumentError(std::string_view codeItem)
{
    return CodeError(codeItem).value_or(InstrumentErrors[DefaultInstrumentCode]);
}

double CheckedInstrumentError(std::string_view codeItem, std::string_view name)
{
    if (codeItem.empty())
        return InstrumentErrors[DefaultInstrumentCode];
    if (const std::optional<double> g = CodeError(codeItem))
        return *g;
    throw formula::EUserError("Код погрешности прибора должен быть целым числом от 0 до 5: «"
                              + std::string(codeItem) + "» (переменная " + std::string(name)
                              + ")");
}

}  // namespace measure
