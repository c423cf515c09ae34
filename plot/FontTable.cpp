#include "plot/FontTable.h"

#include <array>

namespace plot {

namespace {

struct TFontMapping
{
    const char* Family;     // the name the program uses
    const char* Installed;  // the Debian family drawn in its place
    QFont::Weight Weight;
};

constexpr std::array<TFontMapping, 5> FontMappings{{
    {"MS Sans Serif", "Liberation Sans", QFont::Normal},
    {"Tahoma", "Liberation Sans", QFont::Normal},
    {"Trebuchet MS", "DejaVu Sans", QFont::Normal},
    {"Arial Black", "DejaVu Sans", QFont::Black},
    {"Verdana", "DejaVu Sans", QFont::Normal},
}};

}  // namespace

void InstallFontSubstitutes()
{
    for (const TFontMapping& mapping : FontMappings)
        QFont::insertSubstitution(QString::fromLatin1(mapping.Family),
                                  QString::fromLatin1(mapping.Installed));
}

QFont::Weight NaturalWeight(const QString& family)
{
    for (const TFontMapping& mapping : FontMappings)
        if (family.compare(QLatin1String(mapping.Family), Qt::CaseInsensitive) == 0)
            return mapping.Weight;
    return QFont::Normal;
}

QFont MakeFont(const QString& family, int pointSize, bool bold)
{
    QFont font(family, pointSize);
    const QFont::Weight natural = NaturalWeight(family);
    font.setWeight(bold && natural < QFont::Bold ? QFont::Bold : natural);
    return font;
}

TFontRec DefaultLabelFont()
{
    const TCanvasFont captionFont{MakeFont(QStringLiteral("Arial Black"), 8), QColor(0, 128, 0),
                                  DefaultCharset};
    TFontRec rec;
    StoreFontRec(captionFont, rec);
    return rec;
}

}  // namespace plot
