#pragma once

#include "cli/CliArgs.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// The options of calc.
extern const std::vector<std::string> CalcOptions;

// zirvel-cli calc [--sep C] [--p 0|1|2] [--codes LIST] [--unit TEXT] FORMULA [FILE|-]: the
// result lines of the calculation button for the table read from FILE (standard input for
// "-" or no FILE). Returns the exit status; throws EUsage.
int RunCalc(const TCliArgs& args, std::istream& in, std::ostream& out, std::ostream& err);

// The data table of a text: one measurement per non-empty line, cells separated by ";" or
// tabs and trimmed, count columns (a missing cell is empty). Throws std::runtime_error for a
// line with more non-empty cells than columns.
std::vector<std::vector<std::string>> ReadDataTable(std::istream& in, int count);

}  // namespace cli
