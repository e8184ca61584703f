#pragma once
// Sine, cosine, arc tangent and hypotenuse computed by the program itself, so that a figure is
// posed and drawn to the same bits on every platform: the C libraries of the two builds round
// the last bit differently (and one loses far more near multiples of pi), which would move a
// figure's points and its antialiased edges from one build to the other. Only IEEE addition,
// multiplication, division and square root are used, each rounded once to double.
//
// Every result is within one unit in the last place of the exact one, for any double: huge
// angles are reduced exactly, not through a rounded pi. NaN gives NaN; an infinite angle gives
// NaN; the signs of zeros and infinities follow the C library's rules.

namespace quill {

struct SineCosine {
  double sin = 0;
  double cos = 1;
};

double Sin(double x);
double Cos(double x);
// Both of one angle, for the price of one reduction.
SineCosine SinCos(double x);

// The angle of (x, y) from the positive x axis, in [-pi, pi].
double Atan2(double y, double x);

// The length of (x, y), without overflow or underflow on the way.
double Hypot(double x, double y);

}  // namespace quill
