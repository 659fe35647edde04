#pragma once
// Options a tween is set up with (see tween.h for their rules).
#include "engine/core/enum_info.h"

namespace engine {

// How a tween with several loops runs each loop after the first.
// - Restart: from the start values again.
// - Yoyo: back and forth; odd loops run backwards (the ease mirrored in time).
// - Incremental: each loop carries on from where the previous one ended
//   (values that add: positions, floats, colours, rotations by an amount, paths).
enum class LoopType { Restart, Yoyo, Incremental };
ENGINE_ENUM(LoopType)

// What an object a tween is linked to does to it.
// - KillOnDestroy: the tween dies (silently) when the object is destroyed.
// - PauseWhileInactive: the same, and the tween does not advance while the
//   object is inactive in the hierarchy (it resumes where it stood). A tween
//   inside a sequence pauses with its sequence only.
enum class LinkMode { KillOnDestroy, PauseWhileInactive };
ENGINE_ENUM(LinkMode)

}  // namespace engine
