#include "model/FigureColour.h"

#include <algorithm>
#include <cmath>

namespace {

// Below half saturation colours drift towards the floor's grey.
constexpr double kLeastSaturation = 0.5;
// The relative luminance of every figure colour. Against white it gives a
// contrast of 1.05 / (0.178 + 0.05) = 4.6, against the view's dark green,
// whose luminance is 0.0244, (0.178 + 0.05) / (0.0244 + 0.05) = 3.06: each
// above its bound with room for rounding to bytes.
constexpr double kLuminance = 0.178;
// Halvings of the lightness interval: far finer than a byte.
constexpr int kLightnessSteps = 40;

// One sRGB component in [0, 1] in linear light.
double Linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double Luminance(double red, double green, double blue) {
    return 0.2126 * Linear(red) + 0.7152 * Linear(green) + 0.0722 * Linear(blue);
}

struct Components {
    double red, green, blue;  // each in [0, 1]
};

// Hue in turns, saturation and lightness in [0, 1].
Components FromHsl(double hue, double saturation, double lightness) {
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double sector = hue * 6.0;
    const double second = chroma * (1.0 - std::abs(std::fmod(sector, 2.0) - 1.0));
    const double base = lightness - chroma / 2.0;
    Components c{0, 0, 0};
    switch (static_cast<int>(sector) % 6) {
        case 0:
            c = {chroma, second, 0};
            break;
        case 1:
            c = {second, chroma, 0};
            break;
        case 2:
            c = {0, chroma, second};
            break;
        case 3:
            c = {0, second, chroma};
            break;
        case 4:
            c = {second, 0, chroma};
            break;
        default:
            c = {chroma, 0, second};
            break;
    }
    return {c.red + base, c.green + base, c.blue + base};
}

unsigned char ToByte(double component) {
    return static_cast<unsigned char>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

}  // namespace

Rgb FigureColour(double hueDraw, double saturationDraw) {
    const double hue = std::clamp(hueDraw, 0.0, 1.0);
    const double saturation =
        kLeastSaturation + (1.0 - kLeastSaturation) * std::clamp(saturationDraw, 0.0, 1.0);
    // The luminance grows with the lightness at any hue and saturation.
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < kLightnessSteps; ++i) {
        const double middle = (low + high) / 2.0;
        const Components c = FromHsl(hue, saturation, middle);
        (Luminance(c.red, c.green, c.blue) < kLuminance ? low : high) = middle;
    }
    const Components c = FromHsl(hue, saturation, (low + high) / 2.0);
    return {ToByte(c.red), ToByte(c.green), ToByte(c.blue)};
}

double RelativeLuminance(const Rgb& colour) {
    return Luminance(colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
