/*
 * Holds the single shared list of every opened figure.
 */
#include "app/Figures.h"

#include "model/Skeleton.h"

std::vector<std::shared_ptr<Skeleton>> skeletons;
