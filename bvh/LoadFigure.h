#pragma once

#include <memory>
#include <string>

class Skeleton;

// Reads the motion file at `path` into a figure named after the clip, drawn in
// the given colour. On failure the reader has shown its one error message, and
// the result is null.
std::unique_ptr<Skeleton> LoadFigure(const std::string& path, unsigned char red = 255,
                                     unsigned char green = 255, unsigned char blue = 255);
