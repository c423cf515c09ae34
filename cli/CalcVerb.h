#pragma once

#include "cli/CliArgs.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// The options of calc.
extern const std::vector<std::string> CalcOptions;
extern const std::vector<std::string> CalcFlags;

// zirvel-cli calc [--sep C] [--p 0|1|2] [--codes LIST] [--unit TEXT] FORMULA [FILE|-]: the
// result lines of the calculation button for the table read from FILE (standard input for
// "-" or no FILE). Returns the exit status; throws EUsage.
int RunCalc(const TCliArgs& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
