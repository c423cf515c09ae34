#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

// The data table's texts: headers and demonstration measurements.
namespace measure {

struct TTableRequest
{
    std::string Names;   // variables, ";"-list
    std::string Units;   // their units, ";"-list (may be empty)
    std::string Codes;   // instrument codes, ";"-list
    std::string Values;  // base values of the demonstration data, ";"-list
    bool Demo = false;   // fill the data cells with demonstration measurements
    int Task = 0;
    int Measurements = 0;  // data rows of the table
};

struct TTableLayout
{
    std::vector<std::string> Headers;             // one per variable
    std::vector<std::vector<std::string>> Cells;  // per variable, per row; empty without Demo
};

// Headers and, in demonstration mode, freshly drawn measurements for every variable of the
// request. Row r (counted from 1) of a variable with base value B and scale error g holds
// B − k·g for k drawn from 0 … 10·r − 1; in the straight-line task x is r − 1 and y is
// (B − k·g)·r with k drawn from 0 … B·r − 1 (k = 0 when that range is empty).
TTableLayout LayOutDataTable(const TTableRequest& request, std::mt19937& random);

// The header of the table's first column, the measurement numbers.
inline constexpr std::string_view NumberHeader = "№ изм.";

// " name" or " name, unit": the header of a variable column.
std::string HeaderText(std::string_view name, std::string_view units, int index);

// The base value of a demonstration column: the item read as a whole number, 10 otherwise.
int BaseValue(std::string_view item);

// What a character typed into a data cell becomes: a point or a comma becomes the program's
// decimal separator, everything else stays as typed.
char32_t TypedCharacter(char32_t key, char separator);

}  // namespace measure
