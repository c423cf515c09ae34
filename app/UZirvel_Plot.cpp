// Function plots, the plot settings, the cursor read-out and captions over the plot.
#include "app/UZirvel.h"

#include "app/TPictureBox.h"

#include <QPlainTextEdit>
#include <QToolButton>

bool TfmZirvel::PaintMNK()
{
    return false;
}

void TfmZirvel::FuncGrafChange() {}

void TfmZirvel::RunBtnClick() {}

void TfmZirvel::kEditChange() {}

void TfmZirvel::ClearBtnClick()
{
    FImage->ClearPicture();
    Memo->clear();
    setTitle->hide();
    saveImage->hide();
}

void TfmZirvel::titleFontClick() {}

void TfmZirvel::setTitleClick(QToolButton*) {}

void TfmZirvel::FImageMouseDown(Qt::MouseButton, QPoint) {}

void TfmZirvel::FImageMouseMove(QPoint) {}
