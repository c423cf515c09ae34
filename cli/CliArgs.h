#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A command line that does not fit the verb's usage; the program prints the usage and exits 2.
class EUsage : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// zirvel-cli VERB [OPTIONS] [--] ARGS. Options come before the positional arguments, and only
// the verb's listed options are options, so "-x^2" or "-1+x" is an argument. A word starting
// with "--" that no option of the verb has is a mistyped option. "--" ends the options, for
// scripts that pass on a formula they have not looked at.
struct TCliArgs
{
    std::string Verb;
    std::map<std::string, std::string> Options;  // "--name" → value
    std::vector<std::string> Positional;

    std::optional<std::string> Option(const std::string& name) const;
    bool Flag(const std::string& name) const { return Options.count(name) != 0; }
};

// Reads argv[1..] for a verb whose options (each taking one value, "--name V" or "--name=V")
// are listed; flags stand alone and take no value. Throws EUsage for an unknown "--" option,
// an option without its value or one given twice.
TCliArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& listed,
                   const std::vector<std::string>& flags = {});

// The decimal separator of --sep ("," or "."); the locale's when the option is absent.
char SeparatorOption(const TCliArgs& args, char localeSeparator);

}  // namespace cli
