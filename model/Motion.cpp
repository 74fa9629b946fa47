/*
 * Takes the channels over, and channelCount is fixed from their count here.
 */
#include "model/Motion.h"

Motion::Motion(const std::string& name_, double duration_,
               std::vector<std::unique_ptr<DegreeOfFreedom>>&& channels_)
    : name(name_),
      duration(duration_),
      channelCount(static_cast<int>(channels_.size())),
      channels(std::move(channels_)) {}
