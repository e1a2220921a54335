/*
 * Converts DrawingML angles to radians and back. Cosine and sine are made exact on the four axes
 * by first testing whether an angle is a whole number of quarter turns.
 */
#include "office/geometry/Angles.h"

#include <cmath>
#include <numbers>

namespace office::geometry {

namespace {

// The angle's axis as 0 (east), 1 (south), 2 (west) or 3 (north), or -1 between axes.
int axisOf(double angle) {
    // fmod keeps the sign of the angle, so a negative remainder is moved up a turn: -5400000 gives
    // 16200000, three quarters, north.
    double turn = std::fmod(angle, kFullTurn);
    if (turn < 0)
        turn += kFullTurn;
    const double quarters = turn / kQuarterTurn;
    if (quarters != std::floor(quarters))
        return -1;
    return static_cast<int>(quarters) % 4;
}

} // namespace

double angleToRadians(double angle) {
    return angle * std::numbers::pi / (kFullTurn / 2);
}

double radiansToAngle(double radians) {
    return radians * (kFullTurn / 2) / std::numbers::pi;
}

bool isQuarterTurn(double angle) {
    return axisOf(angle) >= 0;
}

double cosOfAngle(double angle) {
    static constexpr double onAxis[] = {1, 0, -1, 0};
    const int axis = axisOf(angle);
    return axis >= 0 ? onAxis[axis] : std::cos(angleToRadians(angle));
}

double sinOfAngle(double angle) {
    static constexpr double onAxis[] = {0, 1, 0, -1};
    const int axis = axisOf(angle);
    return axis >= 0 ? onAxis[axis] : std::sin(angleToRadians(angle));
}

} // namespace office::geometry
