// The user's own formulas and functions, the help documents and the home page.
#include "app/UZirvel.h"

void TfmZirvel::nevCalcClick() {}

void TfmZirvel::nevFuncClick() {}

void TfmZirvel::bbHelpClick() {}

void TfmZirvel::bbTheoryClick() {}

void TfmZirvel::HomeBtnClick() {}
