// The window's plot controls and zirvel-cli's plot options come from one table: each control
// and each option must take that table's range, step, decimals and default.
#include "WindowTest.h"

#include "cli/PlotVerb.h"
#include "formula/NumberFormat.h"
#include "measure/Calculation.h"
#include "measure/MeasureTask.h"
#include "plot/PlotControls.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include <functional>
#include <type_traits>

namespace {

// The setting an option of zirvel-cli plot fills.
using TSettingOf = std::function<double(const cli::TPlotRequest&)>;

struct TOptionCase
{
    const plot::TControlSpec& Spec;
    TSettingOf Setting;
};

const TOptionCase OptionCases[] = {
    {plot::StepGridSpec, [](const auto& r) { return double(r.Settings.CellSize); }},
    {plot::StepLabelSpec, [](const auto& r) { return double(r.Settings.LabelEvery); }},
    {plot::StepPointSpec, [](const auto& r) { return double(r.Settings.PointStep); }},
    {plot::XMinSpec, [](const auto& r) { return r.Settings.XMin; }},
    {plot::XMaxSpec, [](const auto& r) { return r.Settings.XMax; }},
    {plot::SizeFieldSpec, [](const auto& r) { return r.Settings.Size; }},
    {plot::KEditSpec, [](const auto& r) { return r.Settings.K; }},
    {plot::MEditSpec, [](const auto& r) { return r.Settings.M; }},
    {plot::PictureWidthSpec, [](const auto& r) { return double(r.Size.width()); }},
    {plot::PictureHeightSpec, [](const auto& r) { return double(r.Size.height()); }},
};

cli::TPlotRequest Request(std::vector<std::string> options)
{
    options.insert(options.begin(), "plot");
    options.push_back("sin(x)");
    std::vector<std::string> names;
    for (const TOptionCase& c : OptionCases)
        names.push_back(c.Spec.Option);
    return cli::ReadPlotRequest(cli::ParseArgs(options, names));
}

std::string Text(double value)
{
    return formula::FormatGeneral(value, formula::GeneralDigits, '.');
}

// The spin box of the window named as the control is, with the control's range and default.
template <class Spin>
void ExpectSpinTakes(const TfmZirvel& window, const plot::TControlSpec& spec)
{
    const auto* spin = window.findChild<Spin*>(QString::fromLatin1(spec.Name));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), spec.Min);
    EXPECT_EQ(spin->maximum(), spec.Max);
    EXPECT_EQ(spin->singleStep(), spec.Step);
    EXPECT_EQ(spin->value(), spec.Default);
    if constexpr (std::is_same_v<Spin, QDoubleSpinBox>) {
        EXPECT_EQ(spin->decimals(), spec.Decimals);
    }
}

}  // namespace

TEST_F(WindowTest, EveryPlotControlTakesItsRangeStepDecimalsAndDefault)
{
    for (const plot::TControlSpec& spec : plot::PlotControlSpecs) {
        SCOPED_TRACE(spec.Name);
        if (spec.Decimals == 0) {
            ExpectSpinTakes<QSpinBox>(Window, spec);
        } else {
            ExpectSpinTakes<QDoubleSpinBox>(Window, spec);
        }
    }
    EXPECT_EQ(Window.LabFString->text(), plot::FuncLabelCaption);
}

TEST(PlotOptions, EveryOptionTakesItsControlsRangeAndDefault)
{
    const cli::TPlotRequest defaults = Request({});
    for (const TOptionCase& c : OptionCases) {
        SCOPED_TRACE(c.Spec.Option);
        EXPECT_EQ(c.Setting(defaults), c.Spec.Default);
        EXPECT_EQ(c.Setting(Request({c.Spec.Option, Text(c.Spec.Min)})), c.Spec.Min);
        EXPECT_EQ(c.Setting(Request({c.Spec.Option, Text(c.Spec.Max)})), c.Spec.Max);
        const double below = c.Spec.Min - (c.Spec.Decimals == 0 ? 1 : c.Spec.Step / 10);
        const double above = c.Spec.Max + (c.Spec.Decimals == 0 ? 1 : c.Spec.Step / 10);
        EXPECT_THROW(Request({c.Spec.Option, Text(below)}), cli::EUsage);
        EXPECT_THROW(Request({c.Spec.Option, Text(above)}), cli::EUsage);
    }
}

TEST_F(WindowTest, ListsHoldTheBuiltInFormulasAndLevels)
{
    ASSERT_GE(Window.FuncTable->count(), int(measure::BuiltInFormulas.size()));
    for (std::size_t i = 0; i < measure::BuiltInFormulas.size(); ++i)
        EXPECT_EQ(Window.FuncTable->itemText(int(i)).toStdString(), measure::BuiltInFormulas[i]);
    ASSERT_EQ(Window.reliability->count(), int(measure::ConfidenceLevelTexts.size()));
    for (std::size_t i = 0; i < measure::ConfidenceLevelTexts.size(); ++i)
        EXPECT_EQ(Window.reliability->itemText(int(i)).toStdString(),
                  measure::ConfidenceLevelTexts[i]);
    EXPECT_EQ(Window.reliability->currentIndex(), measure::DefaultLevel);
}
