#include "app/TStringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setTabKeyNavigation(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    SetEditing(false);
}

void TStringGrid::SetColCount(int count)
{
    const int old = columnCount();
    setColumnCount(qMax(0, count));
    for (int col = old; col < columnCount(); ++col)
        setHorizontalHeaderItem(col, new QTableWidgetItem());
}

void TStringGrid::SetRowCount(int count)
{
    setRowCount(qMax(0, count - 1));
}

QString TStringGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return {};
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return;
    if (row == 0) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem());
        horizontalHeaderItem(col)->setText(text);
        return;
    }
    if (QTableWidgetItem* cell = item(row - 1, col))
        cell->setText(text);
    else
        setItem(row - 1, col, new QTableWidgetItem(text));
}

void TStringGrid::SetDefaultColWidth(int width)
{
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < columnCount(); ++col)
        setColumnWidth(col, width);
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void TStringGrid::SetEditing(bool on)
{
    setEditTriggers(on ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    if (!OnKeyPress || event->text().size() != 1) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    QChar key = event->text().at(0);
    OnKeyPress(key);
    if (key.isNull())
        return;
    if (key == event->text().at(0)) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key));
    QTableWidget::keyPressEvent(&changed);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
}
