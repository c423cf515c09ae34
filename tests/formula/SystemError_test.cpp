#include "formula/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace formula;

namespace {

// What a message says after "Не удалось открыть файл p: " and after "Не удалось создать файл p: ".
struct TCase
{
    const char* Name;
    int ErrorNumber;
    const char* Reading;
    const char* Writing;
};

class SystemErrorReason : public ::testing::TestWithParam<TCase>
{
};

}  // namespace

TEST_P(SystemErrorReason, IsSaidInRussian)
{
    EXPECT_EQ(SystemErrorText(GetParam().ErrorNumber), GetParam().Reading);
    EXPECT_EQ(WriteErrorText(GetParam().ErrorNumber), GetParam().Writing);
}

INSTANTIATE_TEST_SUITE_P(
    Errno, SystemErrorReason,
    ::testing::Values(
        // Creating a file fails with ENOENT when its folder is missing, so the words differ.
        TCase{"Missing", ENOENT, "файл не найден", "папка не найдена"},
        TCase{"NoAccess", EACCES, "нет прав на доступ", "нет прав на запись"},
        TCase{"NotPermitted", EPERM, "нет прав на доступ", "нет прав на запись"},
        TCase{"Folder", EISDIR, "это папка", "это папка"},
        TCase{"PathThroughAFile", ENOTDIR, "часть пути не является папкой",
              "часть пути не является папкой"},
        TCase{"DiskFull", ENOSPC, "недостаточно места на диске", "недостаточно места на диске"},
        TCase{"QuotaFull", EDQUOT, "недостаточно места на диске", "недостаточно места на диске"},
        TCase{"ReadOnly", EROFS, "файловая система только для чтения",
              "файловая система только для чтения"},
        TCase{"Hardware", EIO, "ошибка ввода-вывода", "ошибка ввода-вывода"},
        TCase{"LongName", ENAMETOOLONG, "слишком длинное имя файла", "слишком длинное имя файла"},
        TCase{"LinkCycle", ELOOP, "слишком много символических ссылок",
              "слишком много символических ссылок"},
        TCase{"TooManyOpen", EMFILE, "открыто слишком много файлов",
              "открыто слишком много файлов"},
        // An error number with no words of its own still says which one it was.
        TCase{"Unnamed", EPIPE, "системная ошибка 32", "системная ошибка 32"},
        TCase{"NotAnErrno", 0, "системная ошибка 0", "системная ошибка 0"}),
    [](const auto& info) { return std::string(info.param.Name); });
