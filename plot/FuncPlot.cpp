#include "plot/FuncPlot.h"

namespace plot {

bool FuncDefined(formula::TMathParser&, const std::string&, double, double, double)
{
    return false;
}

double FuncValue(formula::TMathParser&, const std::string&, double, double, double)
{
    return 0.01;
}

double FirstDefinedX(formula::TMathParser&, const std::string&, double xFrom, double, double,
                     double)
{
    return xFrom;
}

double LastDefinedX(formula::TMathParser&, const std::string&, double, double xTo, double, double)
{
    return xTo;
}

TFuncRange SetMinMax(formula::TMathParser&, const std::string&, double, double, double, double)
{
    return {};
}

QString BoundsLine(double, double)
{
    return {};
}

void PaintFunc(formula::TMathParser&, const TFuncSettings&, const QString& title,
               const TFontRec&, QSize, TPlotCanvas&, TFuncPlot& plot)
{
    plot.Memo = QStringList{title};
}

}  // namespace plot
