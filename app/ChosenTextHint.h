#pragma once

#include <QObject>
#include <QString>

class QComboBox;

// Adds the chosen text of a list to the list's hint whenever the list is too narrow to show it
// whole, as a long formula is; the hint is the list's own again once the text fits.
class TChosenTextHint : public QObject
{
    Q_OBJECT

public:
    // Takes the list's hint as it is now; lives as long as the list.
    explicit TChosenTextHint(QComboBox* list);

    // Whether the list shows its chosen text whole.
    static bool ShowsWhole(const QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QComboBox* FList;
    QString FHint;
};
