#include "cli/PlotVerb.h"

namespace cli {

const std::vector<std::string> PlotOptions{"--sep",   "--k",    "--m",      "--xmin",
                                           "--xmax",  "--size", "--grid",   "--label",
                                           "--points", "--width", "--height", "-o"};
const std::vector<std::string> PlotFlags{"--frame"};

int RunPlot(const TCliArgs&, std::ostream&, std::ostream&)
{
    return 0;
}

}  // namespace cli
