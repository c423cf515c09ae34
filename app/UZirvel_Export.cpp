// Saving the table with its result as a report, and the plot as a picture file.
#include "app/UZirvel.h"

void TfmZirvel::SaveTableClick() {}

void TfmZirvel::saveImageClick() {}
