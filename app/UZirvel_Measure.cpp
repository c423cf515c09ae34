// Measurement tasks, the data table and the calculation of errors.
#include "app/UZirvel.h"

void TfmZirvel::FuncTableChange() {}

void TfmZirvel::demoClick() {}

void TfmZirvel::nRowChange() {}

void TfmZirvel::reliabilityChange() {}

void TfmZirvel::xMeasuresChange() {}

void TfmZirvel::bbUpdateClick() {}

void TfmZirvel::bbResultClick() {}

void TfmZirvel::DatGridKeyPress(QChar&) {}

void TfmZirvel::DatGridMouseMove(QPoint) {}
