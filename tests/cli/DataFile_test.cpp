// zirvel-cli reading a data table from a stream or a file: bounded on endless input, and each
// failure to read said in Russian.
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

TEST(DataFile, ReadsWithTheProgramsSeparator)
{
    // The reading itself is measure's (tests/measure/DataFile_test.cpp); here the program-wide
    // separator reaches it.
    EXPECT_EQ(Read("x;y\n1.5;2\n", 2, ','), (TColumns{{"1,5"}, {"2"}}));
    EXPECT_EQ(Read("x,y\n1.5,2\n", 2, '.'), (TColumns{{"1.5"}, {"2"}}));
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
