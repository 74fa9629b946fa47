#pragma once

#include "model/Vector3.h"

// What a figure's drawing walk asks of a view. Points are in world coordinates.
class FigureRenderer {
public:
    virtual ~FigureRenderer() = default;
    virtual void SetColour(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void DrawJoint(const Vector3& p) = 0;
    virtual void DrawBone(const Vector3& from, const Vector3& to) = 0;
};
