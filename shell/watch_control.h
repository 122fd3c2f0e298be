#pragma once

#include <functional>

// Tests: overrides the question "is a copy run in progress?" that the
// first settle timer asks the engine. An empty probe asks the engine.
void SetCopyRunProbe(std::function<bool()> probe);
