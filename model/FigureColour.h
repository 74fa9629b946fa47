#pragma once

// A colour as three bytes: red, green, blue.
struct Rgb {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
};

// What a figure's colour must stand out against: the file list writes the
// figure's name in it on white, and the view draws the figure on its clear
// colour, a dark green (red, green, blue, alpha as OpenGL takes them).
constexpr Rgb kListBackground = {255, 255, 255};
constexpr float kViewClearColour[4] = {0.0f, 0.2f, 0.1f, 0.0f};

// The colour of a new figure from two uniform random draws in [0, 1): any
// hue, a saturation that keeps it apart from the floor's grey, and a
// lightness at which the name reads on the list (a contrast of at least 4.5
// to 1, as for text) and the figure shows in the view (at least 3 to 1).
Rgb FigureColour(double hueDraw, double saturationDraw);

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them: the ratio runs from 1 (the same) to 21 (black on
// white).
double RelativeLuminance(const Rgb& colour);
double ContrastRatio(const Rgb& a, const Rgb& b);
