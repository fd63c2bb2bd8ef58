#pragma once

// One TextAnchor for the whole engine: widgets and world text share the render module's.
#include "engine/render/TextAnchor.h"
