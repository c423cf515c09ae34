#include "cli/DataFile.h"

#include "formula/DecimalSeparator.h"
#include "formula/FormulaText.h"
#include "formula/NumberFormat.h"
#include "formula/SystemError.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

namespace cli {

namespace {

using TColumns = std::vector<std::vector<std::string>>;

std::string LineText(int number)
{
    return "Строка " + std::to_string(number);
}

std::vector<std::string> SplitCells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find_first_of(";\t", start);
        cells.emplace_back(formula::Trimmed(line.substr(start, end - start)));
        if (end == std::string_view::npos)
            return cells;
        start = end + 1;
    }
}

// Takes the text in pieces as they are read and builds the table line by line, so no more
// than one line is ever held besides the table.
class TTableReader
{
public:
    explicit TTableReader(int count) : FCount(std::size_t(count)), FColumns(FCount) {}

    void Feed(std::string_view bytes)
    {
        for (const char c : bytes) {
            if (FCarriageReturn && c != '\n')
                ThrowLoneCarriageReturn();
            FCarriageReturn = false;
            if (c == '\n') {
                EndLine();
            } else if (c == '\r') {
                FCarriageReturn = true;
            } else if (c == '\0') {
                throw EDataFile(LineText(FNumber)
                                + " содержит нулевой байт: данные должны быть текстом в UTF-8");
            } else {
                if (FLine.size() == MaxLineBytes)
                    throw EDataFile(LineText(FNumber) + " слишком длинная (больше 1 МиБ)");
                FLine += c;
            }
        }
    }

    TColumns Finish()
    {
        if (FCarriageReturn)
            ThrowLoneCarriageReturn();
        if (!FLine.empty())
            EndLine();
        return std::move(FColumns);
    }

private:
    // Some editors end lines with CR alone; read as one line, they would give a number error
    // whose cause no one could see.
    [[noreturn]] void ThrowLoneCarriageReturn() const
    {
        throw EDataFile(LineText(FNumber)
                        + " оканчивается знаком CR без LF: сохраните файл с концами строк LF"
                          " или CR LF");
    }

    void EndLine()
    {
        std::string_view line = FLine;
        if (FNumber == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3);
        if (!formula::Trimmed(line).empty())
            AddRow(SplitCells(line));
        FLine.clear();
        ++FNumber;
    }

    void AddRow(std::vector<std::string> cells)
    {
        for (std::size_t extra = FCount; extra < cells.size(); ++extra)
            if (!cells[extra].empty())
                throw EDataFile(LineText(FNumber) + ": значений больше, чем переменных ("
                                + std::to_string(FCount) + ")");
        cells.resize(FCount);
        // The calculation reads the cells again; checking them here is what names the line.
        // An empty cell is the calculation's to report, and so is a number too large.
        for (const std::string& cell : cells) {
            double value = 0;
            if (!cell.empty()
                && formula::ReadDouble(cell, formula::DecimalSeparator(), value)
                       == formula::ekConvertError)
                throw EDataFile(LineText(FNumber) + ": " + formula::ConvertErrorMessage(cell));
        }
        for (std::size_t col = 0; col < FCount; ++col)
            FColumns[col].push_back(std::move(cells[col]));
    }

    std::size_t FCount;
    TColumns FColumns;
    std::string FLine;
    int FNumber = 1;
    bool FCarriageReturn = false;  // the last byte was a CR, so the next must be LF
};

constexpr std::size_t ChunkBytes = 64 * 1024;

// Reads a C stream to its end; a failed read is reported with the system's reason, never
// taken for the end of the table.
TColumns ReadStream(std::FILE* stream, const std::string& name, int count)
{
    TTableReader reader(count);
    std::array<char, ChunkBytes> buffer;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream);
        if (got < buffer.size() && std::ferror(stream))
            throw EDataFile("Не удалось прочитать " + name + ": "
                            + formula::SystemErrorText(errno));
        reader.Feed(std::string_view(buffer.data(), got));
        if (got < buffer.size())
            return reader.Finish();
    }
}

}  // namespace

TColumns ReadDataTable(std::istream& in, int count)
{
    TTableReader reader(count);
    std::array<char, ChunkBytes> buffer;
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        reader.Feed(std::string_view(buffer.data(), std::size_t(in.gcount())));
    }
    if (in.bad())
        throw EDataFile("Не удалось прочитать данные: ошибка ввода-вывода");
    return reader.Finish();
}

TColumns ReadTableFile(const std::string& path, std::istream& in, int count)
{
    if (path == "-") {
        // std::cin shows a failed read as the end of its input; the C stream under it keeps
        // the error and its reason.
        if (&in == &std::cin)
            return ReadStream(stdin, "стандартный ввод", count);
        return ReadDataTable(in, count);
    }
    const std::string opening = "Не удалось открыть файл " + path + ": ";
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        throw EDataFile(opening + formula::SystemErrorText(EISDIR));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file)
        throw EDataFile(opening + formula::SystemErrorText(errno));
    return ReadStream(file.get(), "файл " + path, count);
}

}  // namespace cli
