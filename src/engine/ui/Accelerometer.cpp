#include "engine/ui/Accelerometer.h"

namespace Engine {

std::unique_ptr<Accelerometer> Accelerometer::MakeDefault()
{
    // No sensor on this machine: a reading of nothing.
    return std::make_unique<FixedAccelerometer>();
}

} // namespace Engine
