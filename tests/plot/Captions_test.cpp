// The inverting caption frame. On a white picture an inverted pixel is black, so counting black
// pixels counts the dots; the dot counts are hand calculations.
#include "plot/Captions.h"

#include <gtest/gtest.h>
#include <string>

using namespace plot;

namespace {

const QRgb Black = qRgb(0, 0, 0);

QImage White(QSize size = QSize(60, 40))
{
    return BlankPicture(size);
}

int CountBlack(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.valid(x, y) && image.pixel(x, y) == Black;
    return n;
}

struct TFrameCase
{
    const char* Name;
    QRect Rect;
    int Dots;  // on a 60 × 40 picture
};

class FocusRect : public ::testing::TestWithParam<TFrameCase>
{
};

TEST_P(FocusRect, InvertsEveryOtherEdgePixelOnceAndTwiceRestores)
{
    // A picture with varied colours, so that an inversion of anything but white shows too.
    QImage image = White();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 6, (x * y) % 256));
    const QImage before = image;
    DrawFocusRect(image, GetParam().Rect);
    DrawFocusRect(image, GetParam().Rect);
    EXPECT_EQ(image, before);

    QImage white = White();
    DrawFocusRect(white, GetParam().Rect);
    EXPECT_EQ(CountBlack(white, white.rect()), GetParam().Dots);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FocusRect,
    ::testing::Values(
        // 10 × 4 at (5, 5): 5 dots on the top row, 5 on the bottom (odd columns: its row is
        // odd), 1 on each side between them.
        TFrameCase{"Ordinary", QRect(5, 5, 10, 4), 12},
        // One row only: its 5 dots are inverted once, not once as top and again as bottom.
        TFrameCase{"OneRowHigh", QRect(5, 5, 10, 1), 5},
        TFrameCase{"OneColumnWide", QRect(5, 5, 1, 7), 4},
        TFrameCase{"OnePixel", QRect(5, 5, 1, 1), 1},
        // 20 × 20 at (50, 30): of the top row x 50…59 (5 dots) and the left column y 31…39
        // (dots at odd distance from the top: 32, 34, 36, 38), the rest is outside.
        TFrameCase{"PartlyOutside", QRect(50, 30, 20, 20), 9},
        TFrameCase{"Empty", QRect(5, 5, 0, 0), 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FocusRect, StartsAtTheTopLeftCorner)
{
    QImage image = White();
    DrawFocusRect(image, QRect(5, 5, 10, 4));
    EXPECT_EQ(image.pixel(5, 5), Black);
    EXPECT_EQ(image.pixel(6, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(14, 6), Black);  // right edge, one below the top: distance 10
    EXPECT_EQ(image.pixel(6, 8), Black);   // bottom row, distance 1 + 3
}

TEST(MoveCaptionFrame, RemovesTheFrameAtItsLastPlaceAndDrawsItAtTheNewOne)
{
    QImage image = White(QSize(120, 100));
    TCaptionState caption;
    caption.CaptionW = 30;
    caption.CaptionH = 12;
    // The starting place (0, 0, 0, 0) is empty: nothing to remove.
    MoveCaptionFrame(image, caption, 10, 20);
    EXPECT_EQ(caption.Left, 10);
    EXPECT_EQ(caption.Top, 20);
    EXPECT_EQ(caption.Right, 40);
    EXPECT_EQ(caption.Bottom, 32);
    // 30 × 12: 15 dots on the top row, 15 on the bottom, 5 on each side.
    EXPECT_EQ(CountBlack(image, image.rect()), 40);
    EXPECT_EQ(image.pixel(10, 20), Black);

    caption.CaptionW = 20;  // a new text: the next move draws the new size
    MoveCaptionFrame(image, caption, 70, 60);
    EXPECT_EQ(CountBlack(image, QRect(0, 0, 70, 100)), 0);
    // 20 × 12: 10 + 10 dots on top and bottom, 5 on each side.
    EXPECT_EQ(CountBlack(image, image.rect()), 30);
    EXPECT_EQ(image.pixel(70, 60), Black);
    EXPECT_EQ(caption.Right, 90);
}

}  // namespace
