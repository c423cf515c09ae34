// SVG, PDF and the printed page from a painting.
#include "export/PictureFiles.h"
#include "export/PrintPage.h"
#include "export/VectorPictures.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A red box over the whole picture with a word on it.
TPicturePainting RedBox(QSize size)
{
    return {size,
            [size](QPainter& painter) {
                painter.fillRect(QRect(QPoint(0, 0), size), Qt::red);
                painter.drawText(QPoint(2, 12), QStringLiteral("Слово"));
            },
            QStringLiteral("Заголовок")};
}

TEST(VectorPictures, SvgAndPdfKeepTheSizeAndTheText)
{
    const QByteArray svg = EncodeSvg(RedBox(QSize(300, 200)));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 300 200\""));
    EXPECT_TRUE(svg.contains("<title>Заголовок</title>"));
    EXPECT_TRUE(svg.contains("Слово")) << "text stays text";

    const QByteArray pdf = EncodePdf(RedBox(QSize(300, 200)));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 225.000000 150.000000]"));  // 1/96 inch a pixel

    for (const TPicturePainting& empty :
         {TPicturePainting{}, TPicturePainting{QSize(3, 3), {}, {}}}) {
        EXPECT_THROW(EncodeSvg(empty), EPictureEncode);
        EXPECT_THROW(EncodePdf(empty), EPictureEncode);
    }
}

TEST(VectorPictures, FormatsFollowTheFourBitmapEntries)
{
    ASSERT_NE(VectorFormatOfEntry(5), nullptr);
    ASSERT_NE(VectorFormatOfEntry(6), nullptr);
    EXPECT_EQ(VectorFormatOfEntry(5)->Extension, QStringLiteral(".svg"));
    EXPECT_EQ(VectorFormatOfEntry(6)->Extension, QStringLiteral(".pdf"));
    for (const int entry : {0, 1, 4, 7})
        EXPECT_EQ(VectorFormatOfEntry(entry), nullptr) << entry;
    EXPECT_EQ(VectorFormatOfName("a.b.PDF"), VectorFormatOfEntry(6));
    EXPECT_EQ(VectorFormatOfName("a.svg"), VectorFormatOfEntry(5));
    EXPECT_EQ(VectorFormatOfName("a.png"), nullptr);
    EXPECT_EQ(VectorFormatOfName("svg"), nullptr);
}

// The rows of a page bitmap that hold a pixel of a colour, as the first and the last.
std::pair<int, int> RowsWith(const QImage& page, const std::function<bool(QRgb)>& match)
{
    int first = -1, last = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (match(page.pixel(x, y))) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

TEST(PrintPage, TitleOnTopPictureScaledToTheWidthLinesUnderIt)
{
    QImage page(QSize(400, 700), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        PaintPrintPage({QStringLiteral("Заголовок"),
                        RedBox(QSize(100, 50)),
                        {QStringLiteral("первая строка"), QStringLiteral("вторая строка")}},
                       painter, QRectF(20, 10, 360, 680));
    }
    const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto ink = [](QRgb c) { return qGray(c) < 100 && !(qRed(c) > 200); };
    const auto [redTop, redBottom] = RowsWith(page, red);
    // Scaled 3,6 times to the width of 360: 180 high, centred across the area.
    EXPECT_EQ(redBottom - redTop + 1, 180);
    EXPECT_TRUE(red(page.pixel(20, redTop + 90)) && red(page.pixel(379, redTop + 90)));
    EXPECT_FALSE(red(page.pixel(19, redTop + 90)) || red(page.pixel(380, redTop + 90)));
    const auto [inkTop, inkBottom] = RowsWith(page, ink);
    EXPECT_GE(inkTop, 10);
    EXPECT_LT(inkTop, redTop) << "the title above the picture";
    EXPECT_GT(inkBottom, redBottom + 20) << "two lines under the picture";
    EXPECT_LT(inkBottom, 690);

    // A tall picture is scaled to the height the texts leave, not past the page.
    QImage tall(QSize(400, 300), QImage::Format_RGB32);
    tall.fill(Qt::white);
    {
        QPainter painter(&tall);
        PaintPrintPage(
            {QStringLiteral("Заголовок"), RedBox(QSize(50, 500)), {QStringLiteral("строка")}},
            painter, QRectF(0, 0, 400, 300));
    }
    const auto [tallTop, tallBottom] = RowsWith(tall, red);
    const auto [tallInkTop, tallInkBottom] = RowsWith(tall, ink);
    EXPECT_GT(tallTop, 0);
    EXPECT_LT(tallBottom, tallInkBottom) << "the line still fits under the picture";
    EXPECT_LT(tallInkBottom, 300);
}

}  // namespace
