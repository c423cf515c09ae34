#pragma once

#include <QTableWidget>
#include <functional>

// A text grid whose row 0 is the fixed header row. Cells are addressed (column, row) and the
// row count includes the header row, so measurement i sits in row i + 1.
class TStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int count);
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int count);  // at least 1: the header row

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    void SetEditing(bool on);  // whether the user may type into the cells

    int Tag = 0;

    // Called with each typed character before the grid handles it; the handler may change it,
    // and a character set to 0 is swallowed.
    std::function<void(QChar& key)> OnKeyPress;

signals:
    void mouseMoved(QPoint pos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
