#pragma once

#include "plot/FontRec.h"

#include <QFont>
#include <QString>

namespace plot {

// The program names its fonts as the lab computers know them ("MS Sans Serif", "Arial Black", ...).
// These families are mapped to the installed DejaVu and Liberation families by Qt's substitution
// table, so QFont::family() keeps the name the program gave and drawing uses the installed face.
void InstallFontSubstitutes();

// The weight a family is drawn with when no style asks for bold ("Arial Black" is a heavy face
// in its regular style).
QFont::Weight NaturalWeight(const QString& family);

// A font of the given family and point size, drawn in the family's natural weight.
QFont MakeFont(const QString& family, int pointSize, bool bold = false);

// The font of grid numbers and axis captions as the program starts: the caption button's
// "Arial Black", 8 pt, green.
TFontRec DefaultLabelFont();

}  // namespace plot
