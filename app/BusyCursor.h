#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy cursor over the whole program while this lives. A short task ends before the cursor
// is ever drawn; a long one shows it.
class TBusyCursor
{
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
