// The four picture encoders on a function plot as the program draws it, at the window's size,
// full HD and 4K. GIF at 4K is the case to watch: its colours are counted over every pixel.
// Run with --benchmark_repetitions=N for medians.

#include "export/PictureEncoders.h"
#include "plot/FuncPlot.h"
#include "bench/PictureBench.h"

#include <string>

namespace {

const QSize Sizes[] = {{342, 460}, {1920, 1080}, {3840, 2160}};

struct TEncoder
{
    const char* Name;
    QByteArray (*Encode)(const QImage&);
};

const TEncoder Encoders[] = {{"GIF", report::EncodeGif},
                             {"PNG", report::EncodePng},
                             {"JPEG", report::EncodeJpeg},
                             {"BMP", report::EncodeBmp}};

QImage PlotPicture(QSize size)
{
    formula::TMathParser parser;
    plot::TFuncSettings settings;
    settings.Formula = "1/(x-k)+5*x/(x+m)";
    const QString title = plot::FuncTitle(QStringLiteral("График функции  y ="),
                                          QString::fromStdString(settings.Formula), 3, 2);
    plot::TPlotCanvas canvas;
    plot::TFuncPlot result;
    plot::PaintFunc(parser, settings, title, plot::DefaultLabelFont(), size, {}, canvas, result);
    return canvas.Image;
}

void Encode(benchmark::State& state, TEncoder encoder, QSize size)
{
    const QImage picture = PlotPicture(size);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray file = encoder.Encode(picture);
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["KiB"] = double(bytes) / 1024;
}

}  // namespace

int main(int argc, char** argv)
{
    const TOffscreenQt qt(argv);

    for (const QSize size : Sizes)
        for (const TEncoder& encoder : Encoders)
            benchmark::RegisterBenchmark((std::string(encoder.Name) + "/" + SizeName(size)).c_str(),
                                         Encode, encoder, size)
                ->Unit(benchmark::kMillisecond);
    return RunBenchmarks(argc, argv);
}
