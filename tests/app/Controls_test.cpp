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
    const plot::TPlotControl& Control;
    TSettingOf Setting;
};

const TOptionCase OptionCases[] = {
    {plot::StepGridControl, [](const auto& r) { return double(r.Settings.CellSize); }},
    {plot::StepLabelControl, [](const auto& r) { return double(r.Settings.LabelEvery); }},
    {plot::StepPointControl, [](const auto& r) { return double(r.Settings.PointStep); }},
    {plot::XMinControl, [](const auto& r) { return r.Settings.XMin; }},
    {plot::XMaxControl, [](const auto& r) { return r.Settings.XMax; }},
    {plot::SizeFieldControl, [](const auto& r) { return r.Settings.Size; }},
    {plot::KEditControl, [](const auto& r) { return r.Settings.K; }},
    {plot::MEditControl, [](const auto& r) { return r.Settings.M; }},
    {plot::PictureWidthControl, [](const auto& r) { return double(r.Size.width()); }},
    {plot::PictureHeightControl, [](const auto& r) { return double(r.Size.height()); }},
};

cli::TPlotRequest Request(std::vector<std::string> options)
{
    options.insert(options.begin(), "plot");
    options.push_back("sin(x)");
    std::vector<std::string> names;
    for (const TOptionCase& c : OptionCases)
        names.push_back(c.Control.Option);
    return cli::ReadPlotRequest(cli::ParseArgs(options, names));
}

std::string Text(double value)
{
    return formula::FormatGeneral(value, formula::GeneralDigits, '.');
}

// The spin box of the window named as the control is, with the control's range and default.
template <class Spin>
void ExpectSpinTakes(const TfmZirvel& window, const plot::TPlotControl& control)
{
    const auto* spin = window.findChild<Spin*>(QString::fromLatin1(control.Name));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), control.Min);
    EXPECT_EQ(spin->maximum(), control.Max);
    EXPECT_EQ(spin->singleStep(), control.Step);
    EXPECT_EQ(spin->value(), control.Default);
    if constexpr (std::is_same_v<Spin, QDoubleSpinBox>) {
        EXPECT_EQ(spin->decimals(), control.Decimals);
    }
}

}  // namespace

TEST_F(WindowTest, EveryPlotControlTakesItsRangeStepDecimalsAndDefault)
{
    for (const plot::TPlotControl& control : plot::PlotControls) {
        SCOPED_TRACE(control.Name);
        if (control.Decimals == 0) {
            ExpectSpinTakes<QSpinBox>(Window, control);
        } else {
            ExpectSpinTakes<QDoubleSpinBox>(Window, control);
        }
    }
    EXPECT_EQ(Window.LabFString->text(), plot::FuncLabelCaption);
}

TEST(PlotOptions, EveryOptionTakesItsControlsRangeAndDefault)
{
    const cli::TPlotRequest defaults = Request({});
    for (const TOptionCase& c : OptionCases) {
        SCOPED_TRACE(c.Control.Option);
        EXPECT_EQ(c.Setting(defaults), c.Control.Default);
        EXPECT_EQ(c.Setting(Request({c.Control.Option, Text(c.Control.Min)})), c.Control.Min);
        EXPECT_EQ(c.Setting(Request({c.Control.Option, Text(c.Control.Max)})), c.Control.Max);
        const double below = c.Control.Min - (c.Control.Decimals == 0 ? 1 : c.Control.Step / 10);
        const double above = c.Control.Max + (c.Control.Decimals == 0 ? 1 : c.Control.Step / 10);
        EXPECT_THROW(Request({c.Control.Option, Text(below)}), cli::EUsage);
        EXPECT_THROW(Request({c.Control.Option, Text(above)}), cli::EUsage);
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
