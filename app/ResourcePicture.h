#pragma once

#include "formula/Errors.h"

#include <QString>

class TPictureBox;

// A picture resource that is not a valid PNG image.
class EInvalidGraphic : public formula::EUserError
{
public:
    using formula::EUserError::EUserError;
};

// Shows the picture resource of that name in the box and makes it the box's picture name.
// Returns false, changing nothing, when there is no such resource; throws EInvalidGraphic,
// changing nothing, when the resource is not a PNG image.
bool LoadResourcePicture(const QString& name, TPictureBox* image);
