#version 3.7;
global_settings { assumed_gamma 1.0 }
background { color srgb <0, 0.2, 0.1> }

// The program's first view: the eye 250 away from the point 50 above the
// centre of the floor, turned 40 degrees about y, with a vertical field of
// view of 45 degrees (direction 0.5 / tan 22.5 degrees). The right vector
// along -x keeps the motion data's right-handed axes, so nothing is mirrored.
camera {
    location <-160.7, 50, 191.5>
    direction 1.207 * z
    right -x * image_width / image_height
    look_at <0, 50, 0>
}
// The program's two lights, from far along the same directions.
light_source { <-5000, 5000, 3000> color rgb 0.8 }
light_source { <5000, 5000, -1000> color rgb 0.8 }

// The grid floor: lines 20 apart on y = 0, from -100 to 100.
#for (i, -100, 100, 20)
    cylinder { <i, 0, -100>, <i, 0, 100>, 0.2 pigment { srgb 0.5 } }
    cylinder { <-100, 0, i>, <100, 0, i>, 0.2 pigment { srgb 0.5 } }
#end

#include "walk.inc"
