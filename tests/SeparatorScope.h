#pragma once

#include "formula/DecimalSeparator.h"

// The program's decimal separator set for one scope and restored at its end, also when an
// assertion ends the test early, so no test leaves its separator to the next. Tests set the
// separator only through this.
class TSeparatorScope
{
public:
    explicit TSeparatorScope(char separator) : FSaved(formula::DecimalSeparator())
    {
        formula::SetDecimalSeparator(separator);
    }
    ~TSeparatorScope() { formula::SetDecimalSeparator(FSaved); }
    TSeparatorScope(const TSeparatorScope&) = delete;
    TSeparatorScope& operator=(const TSeparatorScope&) = delete;

private:
    char FSaved;
};
