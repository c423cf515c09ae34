#include "cli/CliArgs.h"

#include <algorithm>

namespace cli {

std::optional<std::string> TCliArgs::Option(const std::string& name) const
{
    const auto found = Options.find(name);
    if (found == Options.end())
        return std::nullopt;
    return found->second;
}

TCliArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& listed,
                   const std::vector<std::string>& flags)
{
    TCliArgs parsed;
    if (args.empty())
        throw EUsage("no command given");
    parsed.Verb = args[0];
    std::size_t i = 1;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            if (parsed.Options.count(arg) != 0)
                throw EUsage("option " + arg + " given twice");
            parsed.Options[arg] = std::string();
            continue;
        }
        if (std::find(flags.begin(), flags.end(), name) != flags.end())
            throw EUsage("option " + name + " takes no value");
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            // A formula may start with "-", never with "--" (the engine takes no sign after
            // a sign), so such a word can only be a mistyped option.
            if (arg.starts_with("--"))
                throw EUsage("unknown option " + name);
            break;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else {
            if (i + 1 >= args.size())
                throw EUsage("option " + name + " needs a value");
            value = args[++i];
        }
        if (parsed.Options.count(name) != 0)
            throw EUsage("option " + name + " given twice");
        parsed.Options[name] = value;
    }
    parsed.Positional.assign(args.begin() + std::ptrdiff_t(i), args.end());
    return parsed;
}

char SeparatorOption(const TCliArgs& args, char localeSeparator)
{
    const std::optional<std::string> sep = args.Option("--sep");
    if (!sep)
        return localeSeparator;
    if (*sep != "," && *sep != ".")
        throw EUsage("--sep takes \",\" or \".\", not \"" + *sep + "\"");
    return (*sep)[0];
}

}  // namespace cli
