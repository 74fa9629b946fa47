#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/FigureColour.h"

// Found by the argument's namespace, the global one.
static std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace {

// The view's clear colour as the frame buffer holds it.
Rgb ViewBackground() {
    const auto byte = [](float c) { return static_cast<unsigned char>(std::lround(c * 255.0)); };
    return {byte(kViewClearColour[0]), byte(kViewClearColour[1]), byte(kViewClearColour[2])};
}

TEST(FigureColourTest, ContrastRatioHasTheKnownValues) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, white), 1.0);
    EXPECT_NEAR(ContrastRatio(Rgb{255, 0, 0}, white), 4.0, 0.01);
    EXPECT_NEAR(ContrastRatio(Rgb{128, 128, 128}, white), 3.95, 0.01);
    const Rgb view = ViewBackground();
    EXPECT_EQ(view.green, 51);
    EXPECT_NEAR(RelativeLuminance(view), 0.0244, 0.0001);
}

// The worst colour by one measure over many draws.
struct Worst {
    double value = 1e9;
    Rgb colour;
    void Take(double v, const Rgb& c) {
        if (v < value) {
            value = v;
            colour = c;
        }
    }
};

// Over the whole range of both draws, the ends included: the name reads on
// the list as text must, the figure shows in the view, and no colour comes
// near the floor's grey.
TEST(FigureColourTest, EveryDrawReadsOnTheListAndShowsInTheView) {
    const Rgb view = ViewBackground();
    const double lastDraw = std::nextafter(1.0, 0.0);
    constexpr int kHues = 1800;
    constexpr int kSaturations = 10;
    Worst onList, inView, spread;
    for (int h = 0; h <= kHues; ++h) {
        const double hueDraw = h == kHues ? lastDraw : double(h) / kHues;
        for (int s = 0; s <= kSaturations; ++s) {
            const double saturationDraw = s == kSaturations ? lastDraw : double(s) / kSaturations;
            const Rgb c = FigureColour(hueDraw, saturationDraw);
            onList.Take(ContrastRatio(c, kListBackground), c);
            inView.Take(ContrastRatio(c, view), c);
            spread.Take(std::max({c.red, c.green, c.blue}) - std::min({c.red, c.green, c.blue}), c);
        }
    }
    EXPECT_GE(onList.value, 4.5) << onList.colour;
    EXPECT_GE(inView.value, 3.0) << inView.colour;
    EXPECT_GE(spread.value, 60) << spread.colour;
}

TEST(FigureColourTest, TheHueDrawGoesRoundTheColourWheel) {
    const struct {
        double hueDraw;
        int strongest;  // 0 red, 1 green, 2 blue
    } cases[] = {{0.0, 0}, {1.0 / 3, 1}, {2.0 / 3, 2}, {0.999, 0}};
    for (const auto& c : cases) {
        const Rgb colour = FigureColour(c.hueDraw, 0.9);
        const int channels[] = {colour.red, colour.green, colour.blue};
        EXPECT_EQ(std::max_element(channels, channels + 3) - channels, c.strongest)
            << c.hueDraw << ": " << colour;
    }
    const Rgb a = FigureColour(0.1, 0.5);
    const Rgb b = FigureColour(0.6, 0.5);
    EXPECT_NE(a.red, b.red);
}

}  // namespace
