#pragma once

#include <functional>

// Processes events until `done` holds; false when the guard runs out first.
bool PumpUntil(const std::function<bool()>& done, int guardMs = 10000);
