#include "model/Skeleton.h"

#include "model/FigureRenderer.h"

std::vector<std::unique_ptr<Skeleton>> skeletons;

Skeleton::Skeleton(const std::string& name_, Joint* root_, Motion* motion_, unsigned char red_,
                   unsigned char green_, unsigned char blue_)
    : name(name_), root(root_), motion(motion_), red(red_), green(green_), blue(blue_) {}

void Skeleton::Draw(double t, bool cycle, FigureRenderer& renderer) const {
    cycleAnimation = cycle;
    renderer.SetColour(red, green, blue);
    root->Draw(*motion, t, Matrix4(), renderer);
}
