#pragma once

#include <QByteArray>
#include <QStringView>

namespace report {

// The text in the Windows-1251 (Cyrillic) code page; a character the code page cannot hold is
// written as "?".
QByteArray ToWindows1251(QStringView text);

}  // namespace report
