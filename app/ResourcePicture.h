#pragma once

#include <QString>
#include <stdexcept>

class TPictureBox;

// A picture resource that is not a valid PNG image.
class EInvalidGraphic : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Shows the picture resource of that name in the box and makes it the box's picture name.
// Returns false, changing nothing, when there is no such resource; throws EInvalidGraphic,
// changing nothing, when the resource is not a PNG image.
bool LoadResourcePicture(const QString& name, TPictureBox* image);
