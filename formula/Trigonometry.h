#pragma once

// Sine, cosine and tangent in the extended format. Arguments up to 2^28 in magnitude are
// reduced to ±π/4 with π/2 carried in three parts, where the processor's own instructions are
// accurate to the last bit; larger ones go to the C library.
namespace formula {

long double Sine(long double x);
long double Cosine(long double x);
long double Tangent(long double x);

}  // namespace formula
