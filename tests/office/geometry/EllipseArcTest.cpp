#include "office/geometry/EllipseArc.h"

#include "OutlineTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace office::geometry;
using geometrytest::onCubic;

namespace {

constexpr double kDeg = 60000; // one degree in DrawingML's angle unit

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// How far a point is off the ellipse, relative to its size: 0 on it.
double offEllipse(Point p, Point center, double rx, double ry) {
    const double dx = (p.x - center.x) / rx, dy = (p.y - center.y) / ry;
    return std::fabs(std::sqrt(dx * dx + dy * dy) - 1);
}

// The largest distance of the arc's curves from its ellipse, sampled.
double largestDeviation(const ArcTo& arc, Point from) {
    double worst = 0;
    Point current = from;
    for (const CubicTo& curve : arc.curves) {
        for (int i = 0; i <= 16; ++i) {
            worst = std::max(worst, offEllipse(onCubic(current, curve, i / 16.0), arc.center,
                                               arc.radiusX, arc.radiusY));
        }
        current = curve.to;
    }
    return worst;
}

void expectPoint(Point actual, Point expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace

// The angle of arcTo is the direction from the centre; the point there has another eccentric
// angle unless the ellipse is a circle or the direction an axis.
TEST(EllipseArc, EccentricAngleLiesInTheGivenDirection) {
    for (double degrees : {10.0, 45.0, 100.0, 200.0, 300.0, -30.0, 400.0, -370.0}) {
        const double eccentric = eccentricAngle(degrees * kDeg, 2, 1) / kDeg;
        const double x = 2 * std::cos(radians(eccentric)), y = std::sin(radians(eccentric));
        EXPECT_NEAR(std::atan2(y, x), std::remainder(radians(degrees), 2 * std::numbers::pi), 1e-12)
            << degrees;
        EXPECT_LT(std::fabs(eccentric - degrees), 90) << "same turn as the direction";
    }
    EXPECT_NEAR(eccentricAngle(45 * kDeg, 2, 1) / kDeg, std::atan(2.0) * 180 / std::numbers::pi,
                1e-9);
    EXPECT_NEAR(eccentricAngle(45 * kDeg, 3, 3), 45 * kDeg, 1e-6);
    for (double degrees : {0.0, 90.0, 180.0, 270.0, 450.0, -90.0})
        EXPECT_EQ(eccentricAngle(degrees * kDeg, 5, 0), degrees * kDeg);
}

TEST(EllipseArc, QuarterArcOfAnEllipseFromItsLeftToItsTop) {
    const ArcTo arc = ellipseArc({0, 50}, 100, 50, 180 * kDeg, 90 * kDeg, 1, 1);
    expectPoint(arc.center, {100, 50});
    EXPECT_EQ(arc.radiusX, 100);
    EXPECT_EQ(arc.radiusY, 50);
    EXPECT_EQ(arc.startAngle, 180);
    EXPECT_EQ(arc.sweepAngle, 90);
    expectPoint(arc.to, {100, 0});
    ASSERT_EQ(arc.curves.size(), 1u);
    expectPoint(arc.curves[0].to, arc.to);
    EXPECT_LT(largestDeviation(arc, {0, 50}), 3e-4);
}

TEST(EllipseArc, CurvesFollowTheEllipseInTheSweepsDirection) {
    const struct {
        double start, sweep;
    } cases[] = {{30, 45}, {30, 100}, {30, -100}, {0, 360}, {10, -359}, {45, 270}};
    for (const auto& c : cases) {
        const double eccentric = eccentricAngle(c.start * kDeg, 80, 30);
        const Point from{200 + 80 * std::cos(radians(eccentric / kDeg)),
                         100 + 30 * std::sin(radians(eccentric / kDeg))};
        const ArcTo arc = ellipseArc(from, 80, 30, c.start * kDeg, c.sweep * kDeg, 1, 1);
        expectPoint(arc.center, {200, 100}, 1e-9);
        EXPECT_EQ(arc.curves.size(), std::ceil(std::fabs(arc.sweepAngle) / 90))
            << c.start << " " << c.sweep;
        EXPECT_LT(largestDeviation(arc, from), 3e-4) << c.start << " " << c.sweep;
        // The end lies in the direction start + sweep from the centre.
        EXPECT_NEAR(std::atan2(arc.to.y - 100, arc.to.x - 200),
                    std::remainder(radians(c.start + c.sweep), 2 * std::numbers::pi), 1e-9);
        // The first curve leaves the start point in the sweep's direction of turning.
        const Point early = onCubic(from, arc.curves[0], 0.01);
        const double turned =
            std::atan2(early.y - 100, early.x - 200) - std::atan2(from.y - 100, from.x - 200);
        EXPECT_GT(std::remainder(turned, 2 * std::numbers::pi) * c.sweep, 0);
    }
}

TEST(EllipseArc, FullTurnsCloseOnTheStartAndLongerSweepsKeepOneTurnPlusTheRest) {
    const ArcTo full = ellipseArc({10, 0}, 10, 10, 0, 360 * kDeg, 1, 1);
    expectPoint(full.to, {10, 0});
    EXPECT_EQ(full.curves.size(), 4u);

    const ArcTo longer = ellipseArc({10, 0}, 10, 10, 0, 900 * kDeg, 1, 1);
    EXPECT_NEAR(longer.sweepAngle, 540, 1e-9);
    expectPoint(longer.to, {-10, 0});
    EXPECT_EQ(longer.curves.size(), 6u);

    for (const auto& [start, sweep] :
         std::vector<std::pair<double, double>>{{0, -1e15}, {1e300, 1e300}, {-1e300, 5400000}}) {
        const ArcTo huge = ellipseArc({10, 0}, 10, 10, start, sweep, 1, 1);
        EXPECT_LE(std::fabs(huge.sweepAngle), 720);
        EXPECT_LE(huge.curves.size(), 8u);
    }
}

TEST(EllipseArc, ZeroSweepDrawsNothing) {
    const ArcTo arc = ellipseArc({3, 4}, 10, 10, 45 * kDeg, 0, 1, 1);
    EXPECT_TRUE(arc.curves.empty());
    EXPECT_EQ(arc.to, (Point{3, 4}));
}

// A path with its own w and h is drawn in its own coordinates and then stretched: the arc's
// angles keep their meaning in the path's coordinates, so its end lands where the stretched
// path expects it.
TEST(EllipseArc, StretchedPathsScaleTheArcNotItsAngles) {
    const double c = std::cos(radians(45));
    const Point from{(10 + 10 * c) * 2, (10 + 10 * c) * 0.5}; // 45° on a circle of radius 10
    const ArcTo arc = ellipseArc(from, 10, 10, 45 * kDeg, 90 * kDeg, 2, 0.5);
    expectPoint(arc.center, {20, 5});
    EXPECT_EQ(arc.radiusX, 20);
    EXPECT_EQ(arc.radiusY, 5);
    EXPECT_NEAR(arc.startAngle, 45, 1e-9);
    EXPECT_NEAR(arc.sweepAngle, 90, 1e-9);
    expectPoint(arc.to, {(10 - 10 * c) * 2, (10 + 10 * c) * 0.5});
}

TEST(EllipseArc, FlatEllipsesStayOnTheirLineAndNegativeRadiiCountAsTheirSize) {
    const ArcTo flat = ellipseArc({0, 0}, 0, 10, 180 * kDeg, 90 * kDeg, 1, 1);
    expectPoint(flat.center, {0, 0});
    expectPoint(flat.to, {0, -10});
    for (const CubicTo& curve : flat.curves) {
        EXPECT_EQ(curve.control1.x, 0);
        EXPECT_EQ(curve.control2.x, 0);
    }
    const ArcTo negative = ellipseArc({0, 50}, -100, -50, 180 * kDeg, 90 * kDeg, 1, 1);
    expectPoint(negative.to, {100, 0});

    const ArcTo point = ellipseArc({1, 2}, 0, 0, 30 * kDeg, 60 * kDeg, 1, 1);
    expectPoint(point.to, {1, 2});
}
