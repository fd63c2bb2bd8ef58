#pragma once

#include "content/sound/SampleBuffer.h"

namespace content {

// The game's music: a cheerful eight-bar tune in C major at 128 beats per minute (15 s, stereo),
// composed so that its end flows into its start when it loops.
SampleBuffer ComposeMusicLoop();

}  // namespace content
