#include "export/SaveFiles.h"
#include "tests/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report;

TEST(SaveFiles, WritesEveryFileAndLeavesNoTemporaryOne)
{
    QTemporaryDir folder;
    const QString a = folder.filePath("a.html"), b = folder.filePath("a_MNK.png");
    WriteFiles({{a, "page"}, {b, "picture"}});
    WriteFiles({{a, "new page"}});
    EXPECT_EQ(ReadBytes(a), "new page");
    EXPECT_EQ(ReadBytes(b), "picture");
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"a.html", "a_MNK.png"}));
}

TEST(SaveFiles, AFileThatCannotBeWrittenReplacesNothing)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath("kept.png");
    WriteFiles({{kept, "old"}});
    const QString missing = folder.filePath("no such folder/page.html");
    try {
        WriteFiles({{kept, "new"}, {missing, "page"}});
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        const QString message = QString::fromStdString(e.what());
        EXPECT_TRUE(message.startsWith("Не удалось создать файл " + missing + ": ")) << e.what();
        EXPECT_GT(message.size(), QString("Не удалось создать файл " + missing + ": ").size())
            << "the reason is given";
    }
    EXPECT_EQ(ReadBytes(kept), "old");
    EXPECT_EQ(FolderEntries(folder.path()), QStringList{"kept.png"});
}

}  // namespace
