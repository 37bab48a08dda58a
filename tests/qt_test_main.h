#pragma once

namespace minaseria {

// The device pixel ratio of the screen the Qt tests run on: 1, or what --scale=N asked for.
int TestScale();

}  // namespace minaseria
