#pragma once

#include <GL/glu.h>

#include <cmath>

#include "model/FigureRenderer.h"

// Draws solid figures by tessellating a sphere and a cylinder at every joint
// and bone, with the view's radii and slices.
class TessellatingRenderer : public FigureRenderer {
public:
    TessellatingRenderer() : quadric(gluNewQuadric()) {}
    ~TessellatingRenderer() override { gluDeleteQuadric(quadric); }
    void SetColour(unsigned char r, unsigned char g, unsigned char b) override {
        glColor3ub(r, g, b);
    }
    void DrawJoint(const Vector3& p) override {
        glPushMatrix();
        glTranslated(p.x, p.y, p.z);
        gluSphere(quadric, 1.0, 10, 10);
        glPopMatrix();
    }
    void DrawBone(const Vector3& from, const Vector3& to) override {
        double length, pitch, yaw;
        ToDirection(to - from, length, pitch, yaw);
        glPushMatrix();
        glTranslated(from.x, from.y, from.z);
        glRotated(yaw * 180.0 / M_PI, 0.0, 1.0, 0.0);
        glRotated(pitch * 180.0 / M_PI, 1.0, 0.0, 0.0);
        gluCylinder(quadric, 0.5, 0.5, length, 10, 1);
        glPopMatrix();
    }

private:
    GLUquadric* quadric;
};
