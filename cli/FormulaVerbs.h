#pragma once

#include "cli/CliArgs.h"

#include <iosfwd>

namespace cli {

// zirvel-cli eval [--sep C] FORMULA [NAME=VALUE ...]: the formula's value in the general format.
int RunEval(const TCliArgs& args, std::ostream& out, std::ostream& err);

// zirvel-cli vars [--sep C] FORMULA: the formula's variable letters.
int RunVars(const TCliArgs& args, std::ostream& out);

}  // namespace cli
