#pragma once

#include <string>

// Cuts a file name at its last "." within the last path component: "walk.bvh"
// becomes "walk", while a point in a directory name is left alone.
void StripExtension(std::string& name);
