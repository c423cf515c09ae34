#pragma once

#include "measure/WorkedSolution.h"

#include <string>
#include <vector>

// The worked solution laid out as a document of headings, sentences and tables, in the
// notation of a lab manual; the window, the reports, the clipboard and zirvel-cli each write
// the same document in their own format.
namespace measure {

inline const char* const StepsTitle = "Ход расчета";

struct TStepsTable
{
    std::vector<std::string> Header;
    std::vector<std::vector<std::string>> Rows;
    // Shares 0 … 1 by row, drawn as horizontal bars in a last column; empty for no bars.
    std::vector<double> Bars;
};

struct TStepsBlock
{
    enum TKind { bkHeading, bkText, bkTable, bkResidualPlot };
    TKind Kind = bkText;
    std::string Text;  // heading or sentence
    TStepsTable Table;
};

struct TStepsDocument
{
    std::vector<TStepsBlock> Blocks;
};

// The residual table shows at most this many points, the first ones.
constexpr std::size_t ShownResiduals = 100;

// The document of a worked solution; empty for an empty one.
TStepsDocument StepsDocument(const TWorkedSolution& solution);

// An intermediate as written in the steps: five significant digits, the program's separator.
std::string StepNumber(double value);

// The document as aligned plain text: the title underlined, tables in columns, bars of "█".
std::string StepsPlainText(const TStepsDocument& document);

}  // namespace measure
