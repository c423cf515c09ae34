#pragma once

#include "formula/Errors.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// A data file that cannot be read, or whose text is no table; the message names the file or
// the line.
class EDataFile : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

// The longest line a data file may hold, in bytes. Reading stops at a longer one, so a file
// without line ends (a device, a binary) takes bounded memory and time.
inline constexpr std::size_t MaxLineBytes = std::size_t(1) << 20;

// The data table of a text: one measurement per non-empty line, cells separated by ";" or
// tabs and trimmed, count columns (a missing cell is empty), every cell as typed. Throws
// EDataFile naming the line for a non-empty cell that is not a number with the program's
// separator, more non-empty cells than columns, a NUL byte, a CR without LF and a line longer
// than MaxLineBytes; and EDataFile for a failed read.
std::vector<std::vector<std::string>> ReadDataTable(std::istream& in, int count);

// The table of the file at path, or of in for "-" (standard input when in is std::cin).
// Throws EDataFile for a file that cannot be opened or read, with the system's reason.
std::vector<std::vector<std::string>> ReadTableFile(const std::string& path, std::istream& in,
                                                    int count);

}  // namespace cli
