// The shipped screw and box colours stay far enough apart that a player tells any two of them
// apart at a glance: at least 20 in CIEDE2000 for every pair within each set.
#include "board/look/BoardLook.h"
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

using namespace board;

namespace {

// L runs from 0 for black to 100 for white. A neutral colour has a = b = 0, and the distance of
// (a, b) from that point is the chroma.
struct Lab {
    double L, a, b;
};

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// sRGB (D65) to CIELAB.
Lab ToLab(engine::Color c) {
    // Undoes the sRGB transfer curve first, because the matrix below is only valid for linear
    // light.
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // The divisors are the sums of the matrix rows, the D65 white point, so white gives x = y = z
    // = 1 and from that a = b = 0. The row of y already sums to 1.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        // The straight part replaces the cube root near black, where its slope grows without
        // bound. Both branches give 24/116 at the threshold, so there is no jump, and t = 0 gives
        // 16/116, which makes L 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference with kL = kC = kH = 1.
double Ciede2000(Lab p, Lab q) {
    const double c7 = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2, 7);
    // g nears 0.5 for weak colours and 0 for strong ones, so the a axis is stretched most near
    // grey. Chroma and hue from here on use a1 and a2, not the raw a.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180 / std::numbers::pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    // A colour without chroma has no hue, so the hue difference counts as 0 when either one is
    // grey.
    const bool grey = c1 * c2 == 0;
    double dh = grey ? 0 : h2 - h1;
    // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
    const double dL = q.L - p.L, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double meanL = (p.L + q.L) / 2, meanC = (c1 + c2) / 2;
    // With a grey colour the sum stays as it is: the grey hue is 0, so the sum is the other
    // colour's hue. Otherwise the mean must lie on the shorter arc: 350 and 20 give (370 - 360) /
    // 2 = 5, and 200 and 10 give (210 + 360) / 2 = 285.
    double meanH = h1 + h2;
    if (!grey) {
        if (std::fabs(h1 - h2) <= 180)
            meanH /= 2;
        else
            meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double turn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanC7 = std::pow(meanC, 7);
    const double rc = 2 * std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sc = 1 + 0.045 * meanC, sh = 1 + 0.015 * meanC * t;
    // Strongest around hue 275, in the blues, where turn peaks at 30; far from there it fades to 0
    // and the cross term below drops out.
    const double rt = -std::sin(Radians(2 * turn)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

} // namespace

// Pairs from the published test data of the formula, chosen to cross its special cases: a
// hue difference across 0/360 degrees, a neutral colour, large and dark differences.
TEST(ColorDistance, MatchesTheFormulasPublishedReferencePairs) {
    const struct {
        Lab p, q;
        double expected;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.expected, 1e-4);
        EXPECT_NEAR(Ciede2000(pair.q, pair.p), pair.expected, 1e-4) << "the difference is symmetric";
    }
    const Lab white = ToLab({1, 1, 1, 1});
    EXPECT_NEAR(white.L, 100, 1e-3);
    EXPECT_NEAR(white.a, 0, 1e-3);
    EXPECT_NEAR(white.b, 0, 1e-3);
}

TEST(ColorDistance, EveryTwoScrewColoursAndEveryTwoBoxColoursAreAtLeastTwentyApart) {
    const ColorSetting colors = ColorSetting::Load(engine::Paths::Asset(kColorSettingAsset));
    // The array is filled anew for each receiver, so screw colours are compared with screw colours
    // and box colours with box colours, never across the sets.
    for (const ColorReceiverType receiver : {ColorReceiverType::Screw, ColorReceiverType::Module}) {
        SCOPED_TRACE(receiver == ColorReceiverType::Screw ? "screw" : "module");
        std::array<Lab, kColorCount> lab{};
        for (int t = 0; t < kColorCount; ++t) {
            const engine::Color c = colors.Get(static_cast<ColorType>(t), receiver);
            // ToLab ignores alpha, so the distances only describe what a player sees if the colour
            // is opaque.
            EXPECT_EQ(c.a, 1.f) << "colour " << t << " is see-through";
            lab[static_cast<std::size_t>(t)] = ToLab(c);
        }
        // Starting j at i + 1 takes each pair once and never compares a colour with itself, which
        // would give 0.
        for (int i = 0; i < kColorCount; ++i)
            for (int j = i + 1; j < kColorCount; ++j)
                EXPECT_GE(Ciede2000(lab[static_cast<std::size_t>(i)], lab[static_cast<std::size_t>(j)]), 20.0)
                    << "colour types " << i << " and " << j;
    }
}
