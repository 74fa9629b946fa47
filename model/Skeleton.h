#pragma once

#include <memory>
#include <string>

#include "model/Joint.h"
#include "model/Motion.h"

class FigureRenderer;

// One loaded figure: the joint tree and motion of one file, its name and colour.
class Skeleton {
public:
    Skeleton(const std::string& name, Joint* root, Motion* motion, unsigned char red,
             unsigned char green, unsigned char blue);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    // Draws the figure at time t, wrapped into the clip when `cycle` is set and
    // clamped to it otherwise.
    void Draw(double t, bool cycle, FigureRenderer& renderer) const;
    std::string name;
    std::unique_ptr<Joint> root;
    std::unique_ptr<Motion> motion;
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};
