/*
 * Supplies the default tracking backend, a fixed answer of NotDetermined.
 */
#include "engine/platform/AppTracking.h"

namespace Engine {

std::unique_ptr<AppTracking> AppTracking::MakeDefault()
{
    return std::make_unique<FixedAppTracking>(TrackingAuthorization::NotDetermined);
}

} // namespace Engine
