#pragma once

// The device's tilt, as a phone's accelerometer gives it: the acceleration in units of gravity, x to the right of
// the screen, y up it, z out of it. A desktop has no such sensor, so the default reads nothing (zero), and what
// tilts with the device stays as it was set; a test or a device with a sensor puts its own reading in place.

#include "engine/core/Math.h"
#include "engine/platform/Current.h"

#include <memory>

namespace Engine {

class Accelerometer : public CurrentBackend<Accelerometer> {
public:
    virtual ~Accelerometer() = default;
    virtual Vec3 Acceleration() const = 0;

    static std::unique_ptr<Accelerometer> MakeDefault();
};

// A sensor that reads what it is told, for tests.
class FixedAccelerometer : public Accelerometer {
public:
    Vec3 Acceleration() const override { return m_reading; }
    void SetReading(Vec3 reading) { m_reading = reading; }

private:
    Vec3 m_reading{0};
};

} // namespace Engine
