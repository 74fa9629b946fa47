#pragma once

#include <string>

class Joint;
class Motion;

// Reads one Biovision Hierarchy (.bvh) file into a joint tree and a Motion.
class BvhReader {
public:
    explicit BvhReader(const std::string& path);

    // On success hands the root joint and the motion to the caller (who owns them
    // from then on) and returns true. On failure shows one error message through
    // ShowError, deletes whatever was built, sets both to null and returns false.
    bool Read(Joint*& root, Motion*& motion);

private:
    std::string fileName;
};
