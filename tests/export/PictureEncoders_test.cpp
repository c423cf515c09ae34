// The picture encoders, checked by decoding their bytes with another decoder (Qt's readers;
// giflib's own decoder for GIF) and by reading the header fields that carry the chosen settings.
#include "export/PictureEncoders.h"

#include <QPainter>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace report;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb Maroon = qRgb(128, 0, 0);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Grey = qRgb(0xC8, 0xC8, 0xC8);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A plot as the program draws it: white, a grey grid, black axes and text, a few curves, no
// antialiasing.
QImage PlotPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(White);
    QPainter painter(&image);
    painter.setPen(Grey);
    for (int x = 10; x < size.width(); x += 20)
        painter.drawLine(x, 0, x, size.height() - 1);
    for (int y = 10; y < size.height(); y += 20)
        painter.drawLine(0, y, size.width() - 1, y);
    painter.fillRect(30, 0, 2, size.height(), QColor(Black));
    painter.fillRect(0, size.height() - 40, size.width(), 2, QColor(Black));
    painter.setPen(QPen(QColor(Maroon), 2));
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    painter.setPen(QPen(QColor(Green), 1, Qt::DashLine));
    painter.drawEllipse(QRect(40, 40, size.width() / 2, size.height() / 3));
    painter.setPen(QColor(Red));
    painter.drawLine(0, size.height() / 2, size.width() - 1, size.height() / 3);
    painter.setPen(QColor(Blue));
    QFont font = painter.font();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.drawText(QPoint(40, 20), QStringLiteral("График функции  y = sin(x)  0,25"));
    return image;
}

// The first 256 colours lie in 32 cells of 8 steps a primary, so a quantiser could not tell them
// apart; past those, one more.
QRgb NthColour(int k)
{
    return k < 256 ? qRgb(k, k, 255 - k) : qRgb(0, 128, k % 256);
}

// n different colours, each pixel one of them in turn.
QImage DistinctColours(int n, QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, NthColour((y * size.width() + x) % n));
    return image;
}

// A smooth gradient over a white border: far more than 256 colours, and much white.
QImage GradientOnWhite()
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(White);
    for (int y = 25; y < 125; ++y)
        for (int x = 20; x < 180; ++x)
            image.setPixel(x, y, qRgb(x + 40, (y - 25) * 2 + 30, 255 - x));
    return image;
}

int ColourCount(const QImage& image)
{
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.push_back(image.pixel(x, y));
    std::sort(colours.begin(), colours.end());
    return int(std::unique(colours.begin(), colours.end()) - colours.begin());
}

// --- decoding --------------------------------------------------------------------------------

struct TGifReader
{
    const QByteArray& Bytes;
    qsizetype Position = 0;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int length)
{
    auto* reader = static_cast<TGifReader*>(gif->UserData);
    const int n = int(std::min<qsizetype>(length, reader->Bytes.size() - reader->Position));
    std::memcpy(out, reader->Bytes.constData() + reader->Position, std::size_t(n));
    reader->Position += n;
    return n;
}

struct TDecodedGif
{
    QImage Image;  // null when the file does not decode to one whole-screen frame
    int PaletteSize = 0;
};

TDecodedGif DecodeGif(const QByteArray& bytes)
{
    TGifReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadGifBytes, &error);
    if (!gif)
        return {};
    TDecodedGif decoded;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& desc = frame.ImageDesc;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (map && desc.Left == 0 && desc.Top == 0 && desc.Width == gif->SWidth
            && desc.Height == gif->SHeight) {
            decoded.PaletteSize = map->ColorCount;
            decoded.Image = QImage(desc.Width, desc.Height, QImage::Format_RGB32);
            const GifByteType* index = frame.RasterBits;
            for (int y = 0; y < desc.Height; ++y)
                for (int x = 0; x < desc.Width; ++x, ++index) {
                    const GifColorType c = map->Colors[std::min(int(*index), map->ColorCount - 1)];
                    decoded.Image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
                }
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

struct TDifference
{
    int Max = 0;
    double Mean = 0;  // per channel
};

// Compared premultiplied, so every fully transparent pixel is alike.
TDifference Difference(const QImage& a, const QImage& b)
{
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    TDifference d;
    std::int64_t sum = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            const QRgb p = pa.pixel(x, y), q = pb.pixel(x, y);
            for (const int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                                    qAlpha(p) - qAlpha(q)}) {
                d.Max = std::max(d.Max, std::abs(delta));
                sum += std::abs(delta);
            }
        }
    d.Mean = double(sum) / (4.0 * pa.width() * pa.height());
    return d;
}

// --- file structure --------------------------------------------------------------------------

int Byte(const QByteArray& bytes, qsizetype at)
{
    return at < bytes.size() ? std::uint8_t(bytes[at]) : -1;
}

int LittleEndian(const QByteArray& bytes, qsizetype at, int length)
{
    int value = 0;
    for (int i = length - 1; i >= 0; --i)
        value = value * 256 + Byte(bytes, at + i);
    return value;
}

int BigEndian(const QByteArray& bytes, qsizetype at, int length)
{
    int value = 0;
    for (int i = 0; i < length; ++i)
        value = value * 256 + Byte(bytes, at + i);
    return value;
}

// The data of the first IDAT chunk, empty when the file has none.
QByteArray FirstIdat(const QByteArray& png)
{
    if (!png.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const int length = BigEndian(png, at, 4);
        if (png.mid(at + 4, 4) == "IDAT")
            return png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    return {};
}

struct TJpegSegment
{
    int Marker;
    QByteArray Body;
};

// The segments from the start of the file to the first scan, which is the last one listed.
std::vector<TJpegSegment> JpegHeaderSegments(const QByteArray& jpeg)
{
    std::vector<TJpegSegment> segments;
    if (Byte(jpeg, 0) != 0xFF || Byte(jpeg, 1) != 0xD8)
        return segments;
    for (qsizetype at = 2; Byte(jpeg, at) == 0xFF;) {
        while (Byte(jpeg, at + 1) == 0xFF)  // fill bytes
            ++at;
        const int marker = Byte(jpeg, at + 1);
        const int length = BigEndian(jpeg, at + 2, 2);
        segments.push_back({marker, jpeg.mid(at + 4, length - 2)});
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return segments;
}

// The standard luminance table for quality 50, in rows.
constexpr std::array<int, 64> BaseLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The luminance table of a quality above 50, in the zig-zag order DQT stores it.
std::vector<int> ZigZagLuminance(int quality)
{
    const int scale = 200 - 2 * quality;
    std::vector<int> table;
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        const int first = std::max(0, diagonal - 7), last = std::min(diagonal, 7);
        for (int i = 0; i <= last - first; ++i) {
            // Even diagonals run up and to the right, odd ones down and to the left.
            const int row = diagonal % 2 == 0 ? last - i : first + i;
            const int base = BaseLuminance[std::size_t(row * 8 + diagonal - row)];
            table.push_back(std::clamp((base * scale + 50) / 100, 1, 255));
        }
    }
    return table;
}

// Table 0 of the DQT segments, 8-bit entries; empty when missing.
std::vector<int> LuminanceTable(const std::vector<TJpegSegment>& segments)
{
    for (const TJpegSegment& s : segments) {
        if (s.Marker != 0xDB)
            continue;
        for (qsizetype at = 0; at < s.Body.size();) {
            const int precision = Byte(s.Body, at) >> 4, id = Byte(s.Body, at) & 15;
            const int entries = precision == 0 ? 64 : 128;
            if (id == 0 && precision == 0) {
                std::vector<int> table;
                for (int i = 1; i <= 64; ++i)
                    table.push_back(Byte(s.Body, at + i));
                return table;
            }
            at += 1 + entries;
        }
    }
    return {};
}

// --- pictures and encoders in every combination ----------------------------------------------

struct TPictureCase
{
    const char* Name;
    QImage Picture;
    QImage OnWhite;  // what it shows, as a picture without alpha shows it
};

TPictureCase IndexedCase()
{
    const QList<QRgb> table = {Maroon, Grey, Blue, Green};
    QImage picture(41, 30, QImage::Format_Indexed8);
    picture.setColorTable(table);
    QImage shown(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int index = (x / 10 + y / 10) % 4;
            picture.setPixel(x, y, uint(index));
            shown.setPixel(x, y, table[index]);
        }
    return {"Indexed8", picture, shown};
}

TPictureCase MonoCase()
{
    QImage picture(33, 17, QImage::Format_Mono);  // rows of 33 bits end inside a padded word
    picture.setColorTable({White, Black});
    QImage shown(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool ink = (x / 8 + y / 8) % 2 == 1;
            picture.setPixel(x, y, ink ? 1 : 0);
            shown.setPixel(x, y, ink ? Black : White);
        }
    return {"Mono", picture, shown};
}

// Transparent black, opaque blue and transparent red side by side: both transparent bands
// must come out white, not their hidden colour.
TPictureCase TransparentCase()
{
    QImage picture(48, 32, QImage::Format_ARGB32);
    QImage shown(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int band = x / 16;
            picture.setPixel(x, y, band == 0 ? 0x00000000u : band == 1 ? Blue : 0x00FF0000u);
            shown.setPixel(x, y, band == 1 ? Blue : White);
        }
    return {"ARGB32 with transparency", picture, shown};
}

std::vector<TPictureCase> PictureCases()
{
    const QImage plot = PlotPicture(QSize(342, 460));
    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.fill(Maroon);
    return {{"plot 342x460", plot, plot},
            {"1x1", onePixel, onePixel},
            IndexedCase(),
            MonoCase(),
            TransparentCase()};
}

using TEncode = QByteArray (*)(const QImage&);
using TDecode = QImage (*)(const QByteArray&);

struct TCodec
{
    const char* Name;
    TEncode Encode;
    TDecode Decode;
    bool KeepsAlpha;
    double MeanSlack;  // 0: lossless
};

// JPEG halves the chroma each way, so the hard colour edges of a small picture cost it most: the
// palette picture comes back 10 off on average, and still over half that at quality 100. White
// turned black, or red and blue swapped, would be far beyond the slack.
const TCodec Codecs[] = {
    {"GIF", EncodeGif, [](const QByteArray& b) { return DecodeGif(b).Image; }, false, 0},
    {"PNG", EncodePng, [](const QByteArray& b) { return QImage::fromData(b, "PNG"); }, true, 0},
    {"BMP", EncodeBmp, [](const QByteArray& b) { return QImage::fromData(b, "BMP"); }, false, 0},
    {"JPEG", EncodeJpeg, [](const QByteArray& b) { return QImage::fromData(b, "JPEG"); }, false,
     16},
};

TEST(PictureEncoders, DecodeToThePictureEncoded)
{
    for (const TPictureCase& picture : PictureCases())
        for (const TCodec& codec : Codecs) {
            SCOPED_TRACE(std::string(codec.Name) + " of " + picture.Name);
            const QImage decoded = codec.Decode(codec.Encode(picture.Picture));
            ASSERT_EQ(decoded.size(), picture.Picture.size());
            const TDifference d =
                Difference(decoded, codec.KeepsAlpha ? picture.Picture : picture.OnWhite);
            if (codec.MeanSlack == 0) {
                EXPECT_EQ(d.Max, 0);
            } else {
                EXPECT_LE(d.Mean, codec.MeanSlack);
            }
        }
}

TEST(PictureEncoders, RefuseAnEmptyPicture)
{
    for (const TCodec& codec : Codecs)
        for (const QImage& empty : {QImage(), QImage(0, 10, QImage::Format_RGB32)}) {
            SCOPED_TRACE(codec.Name);
            try {
                codec.Encode(empty);
                ADD_FAILURE() << "no exception";
            } catch (const EPictureEncode& e) {
                EXPECT_NE(std::string(e.what()).find(codec.Name), std::string::npos) << e.what();
            }
        }
}

// --- each format's settings ------------------------------------------------------------------

TEST(EncodePng, CompressesAtZlibLevel9)
{
    const struct
    {
        const char* Name;
        QImage Picture;
        const char* Header;  // the whole zlib header where the window is certain
    } cases[] = {
        {"plot 342x460", PlotPicture(QSize(342, 460)), "\x78\xDA"},
        {"1x1", DistinctColours(1, QSize(1, 1)), nullptr},
        {"many colours", GradientOnWhite(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray zlib = FirstIdat(EncodePng(c.Picture));
        ASSERT_GE(zlib.size(), 2);
        EXPECT_EQ(BigEndian(zlib, 0, 2) % 31, 0) << "not a zlib header";
        EXPECT_EQ(Byte(zlib, 1) >> 6, 3) << "FLEVEL";
        if (c.Header) {
            EXPECT_EQ(zlib.left(2).toHex(), QByteArray(c.Header).toHex());
        }
    }
}

// Qt writes a grey-scale or grey-palette picture with one component unless given RGB.
TEST(EncodeJpeg, WritesBaselineColourAtQuality60)
{
    QImage greyRgb(64, 40, QImage::Format_RGB32);
    greyRgb.fill(Grey);
    QImage greyPalette(64, 40, QImage::Format_Indexed8);
    greyPalette.setColorTable({Grey, Black});
    greyPalette.fill(0);
    const struct
    {
        const char* Name;
        QImage Picture;
    } cases[] = {
        {"plot", PlotPicture(QSize(342, 460))},
        {"grey RGB32", greyRgb},
        {"Grayscale8", greyRgb.convertToFormat(QImage::Format_Grayscale8)},
        {"grey Indexed8", greyPalette},
        {"ARGB32", TransparentCase().Picture},
    };
    const std::vector<int> quality60 = ZigZagLuminance(60);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TJpegSegment> segments = JpegHeaderSegments(EncodeJpeg(c.Picture));
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(segments.back().Marker, 0xDA) << "no scan";
        std::vector<int> frames;
        for (const TJpegSegment& s : segments)
            if (s.Marker >= 0xC0 && s.Marker <= 0xCF && s.Marker != 0xC4 && s.Marker != 0xC8
                && s.Marker != 0xCC)
                frames.push_back(s.Marker);
        EXPECT_EQ(frames, std::vector<int>{0xC0}) << "one baseline frame, not progressive";
        for (const TJpegSegment& s : segments)
            if (s.Marker == 0xC0) {
                EXPECT_EQ(BigEndian(s.Body, 1, 2), c.Picture.height());
                EXPECT_EQ(BigEndian(s.Body, 3, 2), c.Picture.width());
                EXPECT_EQ(Byte(s.Body, 5), 3) << "components";
            }
        EXPECT_EQ(LuminanceTable(segments), quality60);
    }
}

TEST(EncodeBmp, WritesUncompressed24Bit)
{
    for (const TPictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray bmp = EncodeBmp(c.Picture);
        ASSERT_TRUE(bmp.startsWith("BM"));
        EXPECT_EQ(LittleEndian(bmp, 2, 4), bmp.size());
        EXPECT_EQ(LittleEndian(bmp, 18, 4), c.Picture.width());
        EXPECT_EQ(LittleEndian(bmp, 22, 4), c.Picture.height());
        EXPECT_EQ(LittleEndian(bmp, 28, 2), 24) << "bits a pixel";
        EXPECT_EQ(LittleEndian(bmp, 30, 4), 0) << "BI_RGB";
    }
}

TEST(EncodeGif, WritesGif89aOfThePictureSize)
{
    const QByteArray gif = EncodeGif(PlotPicture(QSize(342, 460)));
    EXPECT_TRUE(gif.startsWith("GIF89a"));
    EXPECT_EQ(LittleEndian(gif, 6, 2), 342);
    EXPECT_EQ(LittleEndian(gif, 8, 2), 460);
    EXPECT_TRUE(gif.endsWith(";"));
}

// Exact up to 256 colours, the palette the next power of two; 1 colour still needs 2 entries.
TEST(EncodeGif, KeepsEveryColourUpTo256)
{
    const struct
    {
        int Colours;
        int PaletteSize;
    } cases[] = {{1, 2}, {2, 2}, {3, 4}, {17, 32}, {128, 128}, {129, 256}, {256, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Colours) + " colours");
        const QImage picture = DistinctColours(c.Colours);
        const TDecodedGif decoded = DecodeGif(EncodeGif(picture));
        ASSERT_EQ(decoded.Image.size(), picture.size());
        EXPECT_EQ(decoded.PaletteSize, c.PaletteSize);
        EXPECT_EQ(Difference(decoded.Image, picture).Max, 0);
    }
}

// Beyond 256 colours each pixel gets a near one; white, the background of every picture,
// stays exactly white.
TEST(EncodeGif, ReducesManyColoursToANearPalette)
{
    const struct
    {
        const char* Name;
        QImage Picture;
        int MaxSlack;
        double MeanSlack;
    } cases[] = {
        {"257 colours", DistinctColours(257), 8, 2.0},
        {"gradient on white", GradientOnWhite(), 48, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_GT(ColourCount(c.Picture), 256);
        const TDecodedGif decoded = DecodeGif(EncodeGif(c.Picture));
        ASSERT_EQ(decoded.Image.size(), c.Picture.size());
        EXPECT_LE(decoded.PaletteSize, 256);
        const TDifference d = Difference(decoded.Image, c.Picture);
        EXPECT_LE(d.Max, c.MaxSlack);
        EXPECT_LE(d.Mean, c.MeanSlack);
    }
    const QImage decoded = DecodeGif(EncodeGif(GradientOnWhite())).Image;
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.pixel(0, 0), White);
}

// The screen descriptor holds 16-bit sizes: the widest picture a GIF takes, and one wider.
TEST(EncodeGif, TakesSidesUpTo65535)
{
    QImage widest(65535, 1, QImage::Format_RGB32);
    widest.fill(Maroon);
    const TDecodedGif decoded = DecodeGif(EncodeGif(widest));
    EXPECT_EQ(decoded.Image.size(), widest.size());

    for (const QSize size : {QSize(65536, 1), QSize(1, 65536)}) {
        QImage tooBig(size, QImage::Format_RGB32);
        tooBig.fill(Maroon);
        EXPECT_THROW(EncodeGif(tooBig), EPictureEncode);
    }
}

}  // namespace
