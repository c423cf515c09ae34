#pragma once

namespace formula {

// The program-wide decimal separator: every number the program writes or reads uses it.
// Set once at start-up from the system locale (tests and zirvel-cli --sep set it explicitly).
char DecimalSeparator();
void SetDecimalSeparator(char separator);  // only ',' or '.'; anything else is ignored

}  // namespace formula
