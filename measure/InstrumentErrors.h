#pragma once

#include <array>
#include <string_view>

namespace measure {

// The scale error g of an instrument, by instrument code 0 … 5.
constexpr std::array<double, 6> InstrumentErrors{0.005, 0.01, 0.05, 0.1, 0.5, 1};
constexpr int DefaultInstrumentCode = 2;

// The scale error for a code item of the instrument list; an item that is not a whole number
// from 0 to 5 counts as code 2. The demonstration data uses it, whatever the list holds.
double InstrumentError(std::string_view codeItem);

// The same for a calculation: an empty item (a list shorter than the variables) counts as
// code 2, and any other item that is not a code throws EUserError naming it and the variable.
double CheckedInstrumentError(std::string_view codeItem, std::string_view name);

}  // namespace measure
