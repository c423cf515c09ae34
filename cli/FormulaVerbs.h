#pragma once

#include "cli/CliArgs.h"

#include <iosfwd>
#include <string_view>

namespace cli {

// zirvel-cli eval [--sep C] FORMULA [NAME=VALUE ...]: the formula's value in the general format.
int RunEval(const TCliArgs& args, std::ostream& out, std::ostream& err);

// zirvel-cli vars [--sep C] FORMULA: the formula's variable letters.
int RunVars(const TCliArgs& args, std::ostream& out);

// Writes to err the note on a unary minus before a power, for a formula that has one; every verb
// taking a formula calls it and computes all the same.
void NoteUnaryMinus(std::string_view formula, std::ostream& err);

}  // namespace cli
