#include "app/ResourcePicture.h"

#include "app/TPictureBox.h"
#include "resources/ResourceNames.h"

#include <QImage>

bool LoadResourcePicture(const QString& name, TPictureBox* image)
{
    const QString path = resources::PicturePath(name);
    if (path.isEmpty())
        return false;
    QImage picture;
    if (!picture.load(path, "PNG"))
        throw EInvalidGraphic("Неверный формат рисунка «" + name.toStdString() + "»");
    image->SetPicture(picture);
    image->SetPictureName(name);
    return true;
}
