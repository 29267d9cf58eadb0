#pragma once

// The cloud on this machine: the records and the remote configuration in an SQLite file (cloud.sqlite in the data
// folder). It carries progress between runs and accounts of this machine; `cloud-url` is what carries it to another.

#include "services/backends/CloudBackend.h"
#include "services/backends/ServiceDatabase.h"

#include <filesystem>

namespace ZorvKel3 {

class LocalCloud : public CloudBackend {
public:
    static constexpr const char* FILE_NAME = "cloud.sqlite";

    explicit LocalCloud(const std::filesystem::path& file);

    void CheckDependencies(std::function<void(DependencyStatus)> answer) override;
    void ReadUser(std::string userId, std::function<void(ReadOutcome)> answer) override;
    void WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer) override;

    // The configuration that a fetch finds, as an operator would publish it.
    bool PublishConfig(std::string_view key, std::string_view value);

protected:
    void FetchConfigValues(std::function<void(std::optional<std::map<std::string, std::string>>)> answer) override;

private:
    ServiceDatabase m_database;
};

} // namespace ZorvKel3
