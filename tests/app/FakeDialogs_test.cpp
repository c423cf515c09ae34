/*
 * Tests the scripted dialogs themselves by provoking their failures on purpose. Each faulty script
 * runs on its own short-lived object inside EXPECT_NONFATAL_FAILURE, which intercepts the failure
 * and demands exactly one with the given text. The object has to be destroyed inside that
 * statement, because its destructor reports steps that never came.
 */
#include "FakeDialogs.h"

#include <gtest/gtest-spi.h>

namespace {

// The window tests rely on the fake to catch every dialog they did not script.
TEST(FakeDialogs, FailsOnAnUnscriptedDialog)
{
    EXPECT_NONFATAL_FAILURE(
        {
            FakeDialogs dialogs;
            dialogs.ShowMessage(QStringLiteral("Сообщение"));
        },
        "unexpected message: Сообщение");
    // The kind matches, so the step is used up despite the wrong text. The destructor therefore
    // adds no second failure, which would break the demand for exactly one.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeDialogs dialogs;
            dialogs.ExpectYesNo(QStringLiteral("Заменить?"), true);
            dialogs.AskYesNo(QStringLiteral("Удалить?"));
        },
        "text of the yes/no question");
}

TEST(FakeDialogs, FailsWhenAScriptedDialogNeverCame)
{
    // Nothing opens a dialog here; the failure comes from the destructor at the inner closing
    // brace.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeDialogs dialogs;
            dialogs.ExpectError(QStringLiteral("Ошибка"));
        },
        "expected error never came: Ошибка");
}

// A message ending with the system's reason is matched by its beginning; the reason must be there.
TEST(FakeDialogs, ErrorStartingWithNeedsTheBeginningAndSomethingAfterIt)
{
    const QString prefix = QStringLiteral("Не удалось создать файл /a/b.html: ");
    {
        FakeDialogs dialogs;
        dialogs.ExpectErrorStartingWith(prefix);
        dialogs.ShowError(prefix + QStringLiteral("Is a directory"));
    }
    // The first text names another file; the second is the bare prefix with no reason after it.
    for (const QString& shown :
         {QStringLiteral("Не удалось создать файл /a/c.html: Is a directory"), prefix}) {
        EXPECT_NONFATAL_FAILURE(
            {
                FakeDialogs dialogs;
                dialogs.ExpectErrorStartingWith(prefix);
                dialogs.ShowError(shown);
            },
            "expected to begin with");
    }
}

TEST(FakeDialogs, AnswersInTheScriptedOrder)
{
    FakeDialogs dialogs;
    dialogs.ExpectYesNo(QStringLiteral("Заменить?"), true);
    dialogs.ExpectInput(QStringLiteral("x^2"));
    dialogs.ExpectSaveFile(std::nullopt);
    EXPECT_TRUE(dialogs.AskYesNo(QStringLiteral("Заменить?")));
    EXPECT_EQ(dialogs.InputQuery("Функция", "f(x) =", "sin(x)"), QStringLiteral("x^2"));
    // An empty request will do, as save dialogs are matched by kind alone.
    EXPECT_EQ(dialogs.AskSaveFile(TSaveRequest{}), std::nullopt);
    ASSERT_EQ(dialogs.InputQueries.size(), 1u);
    EXPECT_EQ(dialogs.InputQueries[0].Initial, QStringLiteral("sin(x)"));
}

}  // namespace
