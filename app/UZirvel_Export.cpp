// Saving the table with its result as a report, and the plot as a picture file.
#include "app/UZirvel.h"

#include "app/ResultMemo.h"
#include "app/TInfoBar.h"
#include "app/TPictureBox.h"
#include "app/TStringGrid.h"
#include "export/PictureFiles.h"
#include "export/Report.h"
#include "measure/Calculation.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>

namespace {

// Where the save dialogs start: the folder "grafImages" beside the program when there is one,
// otherwise the user's own folder of that kind.
QString StartFolder(QStandardPaths::StandardLocation fallback)
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/grafImages");
    return QFileInfo(beside).isDir() ? beside : QStandardPaths::writableLocation(fallback);
}

// A proposal such as "Dat_7": the prefix and one random digit.
QString NumberedName(const QString& prefix, std::mt19937& random)
{
    return prefix + QString::number(std::uniform_int_distribution<int>(0, 9)(random));
}

// Whether the file may be written when it is not the name the dialog asked about: a file of
// that name is replaced only when the user says so.
bool MayWrite(TDialogs& dialogs, const QString& path, const QString& chosen)
{
    if (path == chosen || !QFileInfo::exists(path))
        return true;
    return dialogs.AskYesNo(QStringLiteral("Файл ") + QFileInfo(path).fileName()
                            + QStringLiteral(" уже существует. Заменить его?"));
}

bool HasExtension(const QString& path)
{
    return report::RemoveExtension(path) != path;
}

}  // namespace

report::TReport TfmZirvel::CurrentReport() const
{
    const measure::TCalcInput input = ReadCalcInput();
    report::TReport result = report::CalcReport(infoBar->Title.toStdString(), input.Names,
                                                xMeasures->text().toStdString(), input.Columns,
                                                ReportLines(Memo->toPlainText()));
    if (!FSolution.Empty())
        result.Steps = measure::StepsDocument(FSolution);
    return result;
}

void TfmZirvel::SaveTableClick()
{
    TSaveRequest request = SaveDlg;
    request.StartDir = DialogFolder(StartFolder(QStandardPaths::DocumentsLocation));
    request.ProposedName = NumberedName(QStringLiteral("Dat_"), Random);
    const std::optional<TDialogs::TSaveChoice> choice = FDialogs.AskSaveFile(request);
    if (!choice)
        return;
    FLastFolder = QFileInfo(choice->Path).absolutePath();
    if (choice->FilterIndex != 1 && choice->FilterIndex != 2) {
        FDialogs.ShowMessage(QStringLiteral("Файл не сохранен: выберите тип файла RTF или HTML"));
        return;
    }
    const bool rtf = choice->FilterIndex == 1;
    // The entry chosen decides the content; a typed extension is kept as it is.
    const QString chosen = QFileInfo(choice->Path).absoluteFilePath();
    const QString path = HasExtension(chosen)
                             ? chosen
                             : chosen + (rtf ? QStringLiteral(".rtf") : QStringLiteral(".html"));
    if (!MayWrite(FDialogs, path, chosen))
        return;

    WaitForChecks();  // the report's worked solution with its Monte-Carlo line
    const report::TReport current = CurrentReport();
    const bool saved =
        rtf ? report::WriteRtfReport(current, logicalDpiX(), path)
            : report::WriteHtmlReport(current, FImage->Picture(), FImage->PictureName(), path);
    if (saved) {
        FUnsavedData = false;  // the report holds the table
        Memo->appendPlainText(report::ReportSavedPrefix + QDir::toNativeSeparators(path));
    }
}

void TfmZirvel::saveImageClick()
{
    TSaveRequest request = SavePictureDlg;
    request.StartDir = DialogFolder(StartFolder(QStandardPaths::PicturesLocation));
    const QString function = FuncGraf->currentText();
    request.ProposedName = !function.isEmpty() && report::ValidFileName(function)
                               ? function
                               : NumberedName(QStringLiteral("grafic_"), Random);
    const std::optional<TDialogs::TSaveChoice> choice = FDialogs.AskSaveFile(request);
    if (!choice)
        return;
    FLastFolder = QFileInfo(choice->Path).absolutePath();
    const report::TPictureFormat* format = report::PictureFormatOfEntry(choice->FilterIndex);
    if (!format)
        return;
    // The format comes from the entry chosen, never from the extension typed.
    const QString chosen = QFileInfo(choice->Path).absoluteFilePath();
    const QString path = report::RemoveExtension(chosen) + format->Extension;
    if (!MayWrite(FDialogs, path, chosen))
        return;
    if (report::SavePicture(*format, FImage->Picture(), path))
        Memo->appendPlainText(report::PictureSavedPrefix + QDir::toNativeSeparators(path));
}
