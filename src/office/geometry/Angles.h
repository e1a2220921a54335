#pragma once

// DrawingML angles: 60000ths of a degree, clockwise on the y-down page.

namespace office::geometry {

inline constexpr double kDegree = 60000.0;
inline constexpr double kQuarterTurn = 5400000.0;
inline constexpr double kFullTurn = 4 * kQuarterTurn;

double angleToRadians(double angle);
double radiansToAngle(double radians);

// Whether the angle points exactly along an axis.
bool isQuarterTurn(double angle);

// Cosine and sine that are exact on the axes, so that straight edges stay straight and formulas
// that test a sign (?:) do not branch on rounding noise such as cos(90°) = 6e-17.
double cosOfAngle(double angle);
double sinOfAngle(double angle);

} // namespace office::geometry
