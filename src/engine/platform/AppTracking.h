#pragma once

// The platform's app-tracking authorisation status (the iOS notion). A desktop has no such prompt: its backend
// answers NotDetermined. Tests set another answer with FixedAppTracking.

#include "engine/platform/Current.h"

#include <memory>

namespace Engine {

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class AppTracking : public CurrentBackend<AppTracking> {
public:
    virtual ~AppTracking() = default;
    virtual TrackingAuthorization Status() const = 0;

    static std::unique_ptr<AppTracking> MakeDefault();
};

class FixedAppTracking : public AppTracking {
public:
    explicit FixedAppTracking(TrackingAuthorization status = TrackingAuthorization::NotDetermined) : m_status(status) {}
    TrackingAuthorization Status() const override { return m_status; }
    void SetStatus(TrackingAuthorization status) { m_status = status; }

private:
    TrackingAuthorization m_status;
};

} // namespace Engine
