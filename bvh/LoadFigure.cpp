/*
 * Reads the motion file with a BvhReader and builds a Skeleton, named after the motion, from the
 * root joint and motion it hands over.
 */
#include "bvh/LoadFigure.h"

#include "bvh/BvhReader.h"
#include "model/Motion.h"
#include "model/Skeleton.h"

std::unique_ptr<Skeleton> LoadFigure(const std::string& path, unsigned char red,
                                     unsigned char green, unsigned char blue) {
    Joint* root = nullptr;
    Motion* motion = nullptr;
    if (!BvhReader(path).Read(root, motion)) return nullptr;
    // Read returned true, so both pointers are set.
    return std::make_unique<Skeleton>(motion->name, root, motion, red, green, blue);
}
