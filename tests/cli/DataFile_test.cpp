// zirvel-cli reading a data table: the cells as typed, and each fault named by its line.
#include "cli/DataFile.h"
#include "formula/DecimalSeparator.h"
#include "tests/FileBytes.h"
#include "tests/SeparatorScope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

using namespace cli;

namespace {

using TColumns = std::vector<std::vector<std::string>>;

TColumns Read(const std::string& text, int count, char separator = ',')
{
    const TSeparatorScope scope(separator);
    std::istringstream in(text);
    return ReadDataTable(in, count);
}

// The message ReadDataTable stops with, or "" when it reads the text.
std::string ReadError(const std::string& text, int count)
{
    try {
        Read(text, count);
    } catch (const EDataFile& e) {
        return e.what();
    }
    return "";
}

// An endless run of one byte, as a device or a pipe with no line end gives it; counts what
// was taken, so a test sees the reading stop.
class TEndlessBuffer : public std::streambuf
{
public:
    explicit TEndlessBuffer(char byte) { FChunk.assign(64 * 1024, byte); }
    std::size_t Taken = 0;

protected:
    int_type underflow() override
    {
        Taken += FChunk.size();
        setg(FChunk.data(), FChunk.data(), FChunk.data() + FChunk.size());
        return traits_type::to_int_type(FChunk.front());
    }

private:
    std::string FChunk;
};

// A stream whose reading fails after some text, as a disk with a bad sector does.
class TFailingBuffer : public std::streambuf
{
public:
    explicit TFailingBuffer(std::string text) : FText(std::move(text))
    {
        setg(FText.data(), FText.data(), FText.data() + FText.size());
    }

protected:
    int_type underflow() override { throw std::ios_base::failure("read failed"); }

private:
    std::string FText;
};

}  // namespace

TEST(DataFile, KeepsTheCellsAsTyped)
{
    // A byte order mark, CR LF ends, blank lines, tabs and semicolons, blanks around cells and
    // a missing last cell: the cells stay as typed, for the report shows them so.
    const TColumns columns = Read("\xEF\xBB\xBF 1,50 ;2\r\n\r\n \t \n3\t-4e2\n5\n", 2);
    EXPECT_EQ(columns, (TColumns{{"1,50", "3", "5"}, {"2", "-4e2", ""}}));
    // A last line without its end counts, and an extra empty cell (a trailing ";") is allowed.
    EXPECT_EQ(Read("1;\n2", 1), (TColumns{{"1", "2"}}));
    EXPECT_EQ(Read("", 2), (TColumns{{}, {}}));
    EXPECT_EQ(Read("2.5\n", 1, '.'), (TColumns{{"2.5"}}));
}

TEST(DataFile, EachFaultNamesItsLine)
{
    struct TCase
    {
        const char* Why;
        std::string Text;
        std::string Message;
    };
    const TCase cases[] = {
        {"a point where the separator is a comma; blank lines count", "1\n\n2.5\n",
         "Строка 3: '2.5' не является допустимым числом"},
        {"the first bad cell of the row", "1;2\n3;x\n",
         "Строка 2: 'x' не является допустимым числом"},
        {"invalid UTF-8 shown as a replacement character", "\xFF\n",
         "Строка 1: '\xEF\xBF\xBD' не является допустимым числом"},
        {"more values than variables", "1;2;3\n", "Строка 1: значений больше, чем переменных (2)"},
        {"lines ended by CR alone", "10\r11\r12\r",
         "Строка 1 оканчивается знаком CR без LF: сохраните файл с концами строк LF или CR LF"},
        {"a lone CR at the very end", "10\r\n11\r",
         "Строка 2 оканчивается знаком CR без LF: сохраните файл с концами строк LF или CR LF"},
        {"a NUL byte, as UTF-16 text has",
         std::string("1\n\0"
                     "2\n",
                     4),
         "Строка 2 содержит нулевой байт: данные должны быть текстом в UTF-8"},
        {"a line one byte too long", "1\n2\n" + std::string(MaxLineBytes, ' ') + "3\n",
         "Строка 3 слишком длинная (больше 1 МиБ)"},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(ReadError(test.Text, 2), test.Message) << test.Why;
    // The longest line allowed is read.
    EXPECT_EQ(Read(std::string(MaxLineBytes - 1, ' ') + "7", 1), (TColumns{{"7"}}));
    // A number too large is the calculation's to report, as an empty cell is.
    EXPECT_EQ(Read("1e999\n", 1), (TColumns{{"1e999"}}));
}

TEST(DataFile, StopsEarlyOnEndlessInput)
{
    for (const char byte : {'7', '\0'}) {
        TEndlessBuffer endless(byte);
        std::istream in(&endless);
        EXPECT_THROW(ReadDataTable(in, 1), EDataFile);
        EXPECT_LE(endless.Taken, MaxLineBytes + 128 * 1024) << int(byte);
    }
}

TEST(DataFile, AFailedReadIsNoEndOfTable)
{
    TFailingBuffer failing("1\n2\n");
    std::istream in(&failing);
    try {
        ReadDataTable(in, 1);
        ADD_FAILURE() << "the failed read went unnoticed";
    } catch (const EDataFile& e) {
        EXPECT_STREQ(e.what(), "Не удалось прочитать данные: ошибка ввода-вывода");
    }
}

TEST(DataFile, FileProblemsGiveTheReasonInRussian)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString();
    std::istringstream unused("1\n");
    auto message = [&](const std::string& name) -> std::string {
        try {
            ReadTableFile(name, unused, 1);
        } catch (const EDataFile& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message(path + "/missing.txt"),
              "Не удалось открыть файл " + path + "/missing.txt: файл не найден");
    EXPECT_EQ(message(path), "Не удалось открыть файл " + path + ": это папка");
    WriteBytes(folder.filePath("file"), "1\n");
    EXPECT_EQ(message(path + "/file/table.txt"),
              "Не удалось открыть файл " + path + "/file/table.txt: часть пути не является папкой");

    WriteBytes(folder.filePath("table.txt"), "10\n11,5\n");
    EXPECT_EQ(ReadTableFile(path + "/table.txt", unused, 1), (TColumns{{"10", "11,5"}}));
    // "-" reads the stream given, not a file of that name.
    EXPECT_EQ(ReadTableFile("-", unused, 1), (TColumns{{"1"}}));
}
