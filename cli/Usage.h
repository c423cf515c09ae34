#pragma once

#include <string>
#include <string_view>

namespace cli {

// One verb's usage, as "zirvel-cli VERB --help" prints it: its usage lines, a blank line, what
// it does, then the notes common to every verb. Empty for a word that is no verb.
std::string VerbUsage(std::string_view verb);

// The whole usage, as "zirvel-cli --help" prints it: every verb's part of VerbUsage, then the
// common notes once.
std::string FullUsage();

}  // namespace cli
