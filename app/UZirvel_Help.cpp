// The user's own formulas and functions, the help documents and the home page.
#include "app/UZirvel.h"

#include "app/HelpDocuments.h"

namespace {

// Writes the help document out where needed and opens it in the desktop's viewer.
void OpenHelpDocument(TDialogs& dialogs, const QString& resourceName, const QString& fileName)
{
    if (!ExtractResourceFile(resourceName, fileName))
        return;
    if (!dialogs.OpenDocument(fileName))
        dialogs.ShowMessage(QStringLiteral("Не удалось открыть файл справки: ") + fileName);
}

}  // namespace

void TfmZirvel::nevCalcClick() {}

void TfmZirvel::nevFuncClick() {}

void TfmZirvel::bbHelpClick()
{
    OpenHelpDocument(FDialogs, QStringLiteral("HELP"),
                     UserDataFolder + QStringLiteral("/Zirvel.html"));
}

void TfmZirvel::bbTheoryClick()
{
    OpenHelpDocument(FDialogs, QStringLiteral("FHELP"),
                     UserDataFolder + QStringLiteral("/Физические измерения.html"));
}

void TfmZirvel::HomeBtnClick()
{
    if (!FDialogs.AskYesNo(
            QStringLiteral("Вы действительно хотите посетить домашнюю страницу программы: ")
            + HomePageAddress + QStringLiteral("?")))
        return;
    if (!FDialogs.OpenUrl(DownloadPageAddress))
        FDialogs.ShowMessage(QStringLiteral("Не удалось открыть адрес: ") + DownloadPageAddress);
}
