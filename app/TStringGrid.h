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
    void SelectRow(int row);   // makes row current, keeping the column if it is editable

    static constexpr int DefaultRowHeight = 22;

    int Tag = 0;
    int FirstEditableCol = 0;  // columns before it hold texts the program keeps up to date

    // Called with each character typed into the grid or its cell editor before it is handled;
    // the handler may change it, and a character set to 0 is swallowed. Enter and Esc in the
    // cell editor first close it (keeping resp. dropping the text typed).
    std::function<void(QChar& key)> OnKeyPress;

signals:
    void mouseMoved(QPoint pos);
    void cellEdited(int col, int row);  // the user changed a cell's text (never from code)

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool EditorKeyPress(QWidget* editor, QKeyEvent* event);

    bool FWritingCells = false;   // cell texts set from code are not edits
    bool FForwardingKey = false;  // a changed character on its way to the editor
};
