#pragma once

// The numbers of the blob that shapes each figure in POV-Ray, as the export
// writes them. POV-Ray's form:
//
//   blob { threshold T
//          cylinder { <start>, <end>, radius, strength }
//          sphere { <centre>, radius, strength } }
//
// A surface is drawn where the summed field of the components reaches T. The
// main include file declares the bone radius and the joint strength once, and
// every frame include file refers to them by name, so a user can change them
// in one place. Kept as text: the files show them exactly as written here.
namespace blob {

// Field level at which the surface lies.
constexpr const char* kThreshold = ".5";
// Radius of every bone's cylinder and joint's sphere, declared as kRadiusName.
constexpr const char* kRadiusName = "th";
constexpr const char* kRadius = "1.5";
// Field strength of a bone's cylinder.
constexpr const char* kBoneStrength = "1";
// Field strength of a joint's sphere, declared as kJointStrengthName: negative,
// so that the bulge where two bones' cylinders overlap is thinned out again.
constexpr const char* kJointStrengthName = "jnt";
constexpr const char* kJointStrength = "-0.9";

}  // namespace blob
