#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/DegreeOfFreedom.h"

// All channels of one clip in the file's column order.
class Motion {
public:
    Motion(const std::string& name, double duration,
           std::vector<std::unique_ptr<DegreeOfFreedom>>&& channels);
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    std::string name;  // the file's base name without directory and extension
    double duration;   // (frames - 1) x frame time, seconds
    int channelCount;
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
};
