#pragma once

#include <memory>
#include <vector>

class Skeleton;

// Every opened figure in the order opened; entry i belongs to entry i of the
// main window's list of opened files. Shared, since a running export keeps the
// figures it writes after the user has closed them.
extern std::vector<std::shared_ptr<Skeleton>> skeletons;
