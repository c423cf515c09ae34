/*
 * Checks that a canvas font survives being stored in a record and applied to a fresh font, and
 * that requested families resolve to the expected faces. The round trips store first, check the
 * record, then apply it, so a failure shows which half lost the value. The face checks need
 * Liberation Sans and DejaVu Sans installed.
 */
#include "plot/FontRec.h"
#include "plot/FontTable.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

using namespace plot;

TEST(FontRec, StoresAndAppliesEveryField)
{
    TCanvasFont font{MakeFont(QStringLiteral("Times New Roman"), 14), QColor(10, 20, 30),
                     RussianCharset};
    // Strikeout stays off, so a style bit set by mistake shows too.
    font.Font.setBold(true);
    font.Font.setItalic(true);
    font.Font.setUnderline(true);
    TFontRec rec;
    StoreFontRec(font, rec);
    EXPECT_EQ(rec.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(rec.Size, 14);
    EXPECT_EQ(rec.Color, qRgb(10, 20, 30));
    EXPECT_EQ(rec.Charset, RussianCharset);
    EXPECT_EQ(rec.Style, unsigned(fsBold | fsItalic | fsUnderline));

    TCanvasFont back;
    ApplyFontRec(rec, back);
    EXPECT_EQ(back.Font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(back.Font.pointSize(), 14);
    EXPECT_TRUE(back.Font.bold());
    EXPECT_TRUE(back.Font.italic());
    EXPECT_TRUE(back.Font.underline());
    EXPECT_FALSE(back.Font.strikeOut());
    EXPECT_EQ(back.Color, QColor(10, 20, 30));
    EXPECT_EQ(back.Charset, RussianCharset);
}

TEST(FontRec, CutsALongNameToFiftyCharacters)
{
    // Ж takes two bytes in UTF-8: a cut at 50 bytes would leave 25 letters, not 50.
    const QString longName = QString(60, QChar(u'Ж'));
    TCanvasFont font{QFont(longName, 8), Qt::black, DefaultCharset};
    TFontRec rec;
    StoreFontRec(font, rec);
    EXPECT_EQ(rec.Name, QString(50, QChar(u'Ж')));
    TCanvasFont back;
    ApplyFontRec(rec, back);
    EXPECT_EQ(back.Font.family().size(), 50);
}

TEST(FontRec, HeavyFamilyKeepsItsWeightWithoutABoldStyle)
{
    TCanvasFont font{MakeFont(QStringLiteral("Arial Black"), 8), QColor(0, 128, 0), DefaultCharset};
    TFontRec rec;
    StoreFontRec(font, rec);
    // With no style bit stored, the Black weight below can only come back through the family name.
    EXPECT_EQ(rec.Style, 0u);
    TCanvasFont back;
    ApplyFontRec(rec, back);
    EXPECT_EQ(back.Font.weight(), QFont::Black);
}

TEST(FontTable, ProgramFamiliesAreDrawnWithInstalledFaces)
{
    struct TCase
    {
        const char* Family;
        const char* Installed;
    };
    const TCase cases[] = {{"MS Sans Serif", "Liberation Sans"},
                           {"Tahoma", "Liberation Sans"},
                           {"Trebuchet MS", "DejaVu Sans"},
                           {"Arial Black", "DejaVu Sans"}};
    for (const TCase& c : cases) {
        const QFont font = MakeFont(QString::fromLatin1(c.Family), 8);
        // family() returns the name asked for; QFontInfo tells which face was matched.
        EXPECT_EQ(font.family(), QString::fromLatin1(c.Family));
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.Installed)) << c.Family;
    }
    // A lower bound, because the substitute face may have no weight as heavy as Black.
    EXPECT_GE(QFontInfo(MakeFont(QStringLiteral("Arial Black"), 8)).weight(), QFont::Bold);
}

}  // namespace
