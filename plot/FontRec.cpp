#include "plot/FontRec.h"

#include "plot/FontTable.h"

namespace plot {

namespace {

// Cuts a text to its first n characters, counting a surrogate pair as one.
QString FirstCharacters(const QString& text, int n)
{
    int end = 0;
    for (int count = 0; end < text.size() && count < n; ++count)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

}  // namespace

void StoreFontRec(const TCanvasFont& font, TFontRec& rec)
{
    TFontStyles style = 0;
    // A heavy family such as "Arial Black" is not bold merely by its natural weight.
    if (font.Font.weight() >= QFont::Bold && NaturalWeight(font.Font.family()) < QFont::Bold)
        style |= fsBold;
    if (font.Font.italic())
        style |= fsItalic;
    if (font.Font.underline())
        style |= fsUnderline;
    if (font.Font.strikeOut())
        style |= fsStrikeOut;
    rec.Style = style;
    rec.Name = FirstCharacters(font.Font.family(), FontNameLimit);
    rec.Charset = font.Charset;
    rec.Size = font.Font.pointSize();
    rec.Color = font.Color.rgb();
}

void ApplyFontRec(const TFontRec& rec, TCanvasFont& font)
{
    font.Font.setFamily(rec.Name);
    font.Charset = rec.Charset;
    if (rec.Size > 0)
        font.Font.setPointSize(rec.Size);
    font.Color = QColor::fromRgb(rec.Color);
    const QFont::Weight natural = NaturalWeight(rec.Name);
    font.Font.setWeight((rec.Style & fsBold) && natural < QFont::Bold ? QFont::Bold : natural);
    font.Font.setItalic(rec.Style & fsItalic);
    font.Font.setUnderline(rec.Style & fsUnderline);
    font.Font.setStrikeOut(rec.Style & fsStrikeOut);
}

}  // namespace plot
