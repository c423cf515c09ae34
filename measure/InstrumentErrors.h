#pragma once

#include <array>
#include <string_view>

namespace measure {

// The scale error g of an instrument, by instrument code 0 … 5.
constexpr std::array<double, 6> InstrumentErrors{0.005, 0.01, 0.05, 0.1, 0.5, 1};
constexpr int DefaultInstrumentCode = 2;

// The scale error for a code item of the instrument list; an item that is not a whole number
// from 0 to 5 counts as code 2.
double InstrumentError(std::string_view codeItem);

}  // namespace measure
