#pragma once

#include <QObject>
#include <QPalette>
#include <QStringList>

class QPlainTextEdit;

// The result of a calculation in Memo, and whether it still belongs to the data shown. Once
// the data changes, the lines are greyed and a note says so, until the next calculation or
// until Memo is cleared.
class TResultMemo : public QObject
{
    Q_OBJECT

public:
    explicit TResultMemo(QPlainTextEdit* memo);

    void Calculated();   // Memo now holds the result of the data as it is
    void DataChanged();  // the data changed: a result Memo holds is out of date
    bool Stale() const { return FStale; }

    static const QString StaleNote;

signals:
    void ResultStale();    // the data changed under a result shown
    void ResultDropped();  // Memo no longer holds the result (cleared)

private:
    void Reset();

    QPlainTextEdit* FMemo;
    QPalette FFresh;
    bool FHoldsResult = false;
    bool FStale = false;
};

// The lines of Memo that a report holds: every line but the confirmations of saved files and
// the note of a result out of date.
QStringList ReportLines(const QString& memoText);
