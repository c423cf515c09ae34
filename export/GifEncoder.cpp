// GIF through giflib. A plot has a handful of colours and keeps every one of them exactly; a
// richer picture gets a median-cut palette of 256.
#include "export/PictureEncoders.h"

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace report {

namespace {

constexpr int MaxGifSide = 0xFFFF;  // the screen descriptor holds 16-bit sizes
constexpr int MaxColours = 256;
constexpr int ColourResolution = 8;  // bits of each primary in the palette
constexpr QRgb RgbMask = 0xFFFFFF;

[[noreturn]] void ThrowGifError()
{
    throw EPictureEncode("Не удалось записать рисунок в формате GIF");
}

// One palette index a pixel, rows end to end.
struct TIndexed
{
    std::vector<GifColorType> Palette;
    std::vector<GifPixelType> Pixels;
};

const QRgb* Row(const QImage& rgb, int y)
{
    return reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
}

// Up to 256 colours and their indices in order of appearance: open addressing in a table four
// times that size keeps the probes short.
class TColourTable
{
public:
    TColourTable() { FIndex.fill(-1); }

    // The colour's index, added when new; nothing when it would be the 257th.
    std::optional<int> IndexOf(QRgb colour)
    {
        for (std::uint32_t slot = Hash(colour);; slot = (slot + 1) % Slots) {
            if (FIndex[slot] < 0) {
                if (FColours.size() == MaxColours)
                    return std::nullopt;
                FKeys[slot] = colour;
                FIndex[slot] = std::int16_t(FColours.size());
                FColours.push_back(colour);
                return FIndex[slot];
            }
            if (FKeys[slot] == colour)
                return FIndex[slot];
        }
    }

    const std::vector<QRgb>& Colours() const { return FColours; }

private:
    static constexpr std::uint32_t Slots = 4 * MaxColours;

    static std::uint32_t Hash(QRgb colour) { return (colour * 0x9E3779B1u) >> 22; }

    std::array<QRgb, Slots> FKeys{};
    std::array<std::int16_t, Slots> FIndex;
    std::vector<QRgb> FColours;
};

// The picture on its own colours, or nothing when it has more than a GIF palette holds. The
// pixel before is remembered, as a plot is long runs of one colour.
std::optional<TIndexed> ExactIndexed(const QImage& rgb)
{
    const int width = rgb.width(), height = rgb.height();  // out of line in Qt, so kept here
    TIndexed indexed;
    indexed.Pixels.resize(std::size_t(width) * height);
    TColourTable table;
    GifPixelType* out = indexed.Pixels.data();
    QRgb previous = ~RgbMask;  // no masked colour equals it
    int index = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = Row(rgb, y);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] & RgbMask;
            if (colour != previous) {
                const std::optional<int> found = table.IndexOf(colour);
                if (!found)
                    return std::nullopt;
                previous = colour;
                index = *found;
            }
            *out++ = GifPixelType(index);
        }
    }
    for (const QRgb colour : table.Colours())
        indexed.Palette.push_back(
            {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))});
    return indexed;
}

// giflib's quantiser averages the colours of an entry cut to 5 bits a primary, unweighted, which
// darkens every entry by up to 7 (white comes out 248). The mean of the pixels each entry
// stands for is the colour to show.
void CentrePalette(const QImage& rgb, TIndexed& indexed)
{
    struct TSum
    {
        std::uint64_t Red = 0, Green = 0, Blue = 0, Count = 0;
    };
    std::vector<TSum> sums(indexed.Palette.size());
    const int width = rgb.width(), height = rgb.height();
    const GifPixelType* index = indexed.Pixels.data();
    for (int y = 0; y < height; ++y) {
        const QRgb* row = Row(rgb, y);
        for (int x = 0; x < width; ++x) {
            TSum& sum = sums[*index++];
            sum.Red += qRed(row[x]);
            sum.Green += qGreen(row[x]);
            sum.Blue += qBlue(row[x]);
            ++sum.Count;
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const TSum& s = sums[i];
        if (s.Count > 0)
            indexed.Palette[i] = {GifByteType((s.Red + s.Count / 2) / s.Count),
                                  GifByteType((s.Green + s.Count / 2) / s.Count),
                                  GifByteType((s.Blue + s.Count / 2) / s.Count)};
    }
}

TIndexed MedianCutIndexed(const QImage& rgb)
{
    const int width = rgb.width(), height = rgb.height();
    const std::size_t count = std::size_t(width) * height;
    std::vector<GifByteType> red(count), green(count), blue(count);
    std::size_t k = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = Row(rgb, y);
        for (int x = 0; x < width; ++x, ++k) {
            red[k] = GifByteType(qRed(row[x]));
            green[k] = GifByteType(qGreen(row[x]));
            blue[k] = GifByteType(qBlue(row[x]));
        }
    }
    TIndexed indexed;
    indexed.Pixels.resize(count);
    indexed.Palette.resize(MaxColours);
    int size = MaxColours;
    {
        // The quantiser keeps its sort axis in a static variable.
        static std::mutex quantiserLock;
        const std::lock_guard lock(quantiserLock);
        if (GifQuantizeBuffer(unsigned(width), unsigned(height), &size, red.data(), green.data(),
                              blue.data(), indexed.Pixels.data(), indexed.Palette.data())
            != GIF_OK)
            ThrowGifError();
    }
    indexed.Palette.resize(size);
    CentrePalette(rgb, indexed);
    return indexed;
}

// giflib's writes land here. A failed append is noted and reported as a short write rather
// than thrown through C frames; giflib ignores some of its short writes, hence the flag.
struct TGifSink
{
    QByteArray Bytes;
    bool Failed = false;
};

int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* sink = static_cast<TGifSink*>(gif->UserData);
    try {
        sink->Bytes.append(reinterpret_cast<const char*>(data), length);
        return length;
    } catch (...) {
        sink->Failed = true;
        return 0;
    }
}

struct TGifCloser
{
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};

struct TColourMapFree
{
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

QByteArray WriteGif(TIndexed& indexed, int width, int height)
{
    // giflib takes palettes of 2, 4, ... 256 entries; the unused ones stay black.
    indexed.Palette.resize(std::size_t(1) << GifBitSize(int(indexed.Palette.size())));
    const std::unique_ptr<ColorMapObject, TColourMapFree> map(
        GifMakeMapObject(int(indexed.Palette.size()), indexed.Palette.data()));
    TGifSink sink;
    std::unique_ptr<GifFileType, TGifCloser> gif(EGifOpen(&sink, AppendGifBytes, nullptr));
    if (!map || !gif)
        ThrowGifError();
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, ColourResolution, 0, map.get()) != GIF_OK
        || EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) != GIF_OK)
        ThrowGifError();
    for (int y = 0; y < height; ++y)
        if (EGifPutLine(gif.get(), indexed.Pixels.data() + std::size_t(y) * width, width) != GIF_OK)
            ThrowGifError();
    if (EGifCloseFile(gif.release(), nullptr) != GIF_OK || sink.Failed)
        ThrowGifError();
    return sink.Bytes;
}

}  // namespace

QByteArray EncodeGif(const QImage& picture)
{
    if (picture.isNull() || picture.width() > MaxGifSide || picture.height() > MaxGifSide)
        ThrowGifError();
    const QImage rgb = OpaquePicture(picture);
    if (rgb.isNull())
        ThrowGifError();
    std::optional<TIndexed> indexed = ExactIndexed(rgb);
    if (!indexed)
        indexed = MedianCutIndexed(rgb);
    return WriteGif(*indexed, rgb.width(), rgb.height());
}

}  // namespace report
