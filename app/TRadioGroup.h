#pragma once

#include <QButtonGroup>
#include <QGroupBox>

// A captioned group of radio buttons laid out in columns; ItemIndex is the selected item.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns,
                QWidget* parent = nullptr);

    int ItemIndex() const { return FButtons.checkedId(); }
    void SetItemIndex(int index);  // raises no click
    QString ItemText(int index) const;
    int Count() const { return int(FButtons.buttons().size()); }

signals:
    void clicked();  // the user chose an item

private:
    QButtonGroup FButtons;
};
