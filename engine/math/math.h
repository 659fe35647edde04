#pragma once

// Everything in engine/math. Frame: x right, y up, z forward (left-handed, y-up); angles in
// degrees. See quat.h for rotation conventions and mat4.h for matrix layout and clip space.

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/layer_mask.h"
#include "engine/math/mat4.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/rect.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"
