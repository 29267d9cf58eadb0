#pragma once

// The analytics service: started with a key, events with text parameters, user properties. The local backend keeps
// them in an SQLite file on this machine (analytics.sqlite in the data folder), at most MAX_EVENTS events, the oldest
// going first; nothing is sent anywhere.

#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"
#include "services/backends/ServiceDatabase.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZorvKel3 {

struct AnalyticsSetup {
    std::string apiKey;
    bool crashReporting = false;
    bool logging = false;
    bool verbose = false;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class AnalyticsBackend : public Engine::CurrentBackend<AnalyticsBackend> {
public:
    virtual ~AnalyticsBackend() = default;

    virtual void Start(AnalyticsSetup setup) = 0;
    virtual bool IsStarted() const = 0;
    virtual void SetVersionName(std::string version) = 0;
    virtual void SetLocationReporting(bool enabled) = 0;
    virtual void LogEvent(AnalyticsEvent event) = 0;
    virtual void SetUserProperty(std::string key, std::string value) = 0;

    static std::unique_ptr<AnalyticsBackend> MakeDefault();
};

class LocalAnalytics : public AnalyticsBackend {
public:
    static constexpr const char* FILE_NAME = "analytics.sqlite";
    static constexpr int MAX_EVENTS = 10000;

    explicit LocalAnalytics(const std::filesystem::path& file);

    void Start(AnalyticsSetup setup) override;
    bool IsStarted() const override { return m_started; }
    void SetVersionName(std::string version) override { m_version = std::move(version); }
    void SetLocationReporting(bool /*enabled*/) override {}
    void LogEvent(AnalyticsEvent event) override;
    void SetUserProperty(std::string key, std::string value) override;

    // The kept events, oldest first, and the user properties.
    std::vector<AnalyticsEvent> Events();
    std::map<std::string, std::string> UserProperties();

private:
    ServiceDatabase m_database;
    bool m_started = false;
    std::string m_version;
};

} // namespace ZorvKel3
