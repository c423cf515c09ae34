#pragma once

#include <QStatusBar>

// The status strip under the formula: it shows nothing, but keeps the title of the current
// measurement task, which becomes the heading of a saved report.
class TInfoBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TInfoBar(QWidget* parent = nullptr) : QStatusBar(parent) { setSizeGripEnabled(false); }

    QString Title;
};
