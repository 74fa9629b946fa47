#pragma once

#include <iosfwd>

class Skeleton;

// Writes the body of a frame include file, the POV-Ray blob components of
// `figure`'s pose at t: a cylinder per bone and a sphere per joint that has
// children; nothing when t lies outside the clip. False, with the body cut
// short, when a point of the pose is not a finite number.
bool ExportFrame(std::ostream& os, const Skeleton& figure, double t);
