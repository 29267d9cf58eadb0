#pragma once

// Test equipment for the game's data: the platform twins, a fresh data folder, the resources that the build made,
// and the content settings read from them, so that a test loads levels and players as the game does. Player's
// class-wide state is cleared before and after.

#include "content/ContentsSetting.h"
#include "content/Player.h"
#include "engine/platform/Folders.h"
#include "support/engine/PlatformTwins.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ZorvKel3::Testing {

class ContentTestbed {
public:
    // With `loadContents` false no content settings exist.
    explicit ContentTestbed(bool loadContents = true);
    ~ContentTestbed();

    Engine::Testing::PlatformTwins& Twins() { return m_twins; }
    Engine::VirtualClock& Clock() { return m_twins.Clock(); }
    std::vector<std::string> Messages();
    // The messages of the lines written at level Error.
    std::vector<std::string> Errors();
    const std::filesystem::path& DataFolder() const { return m_data.Path(); }
    ContentsSetting& Contents() { return *m_contents; }

    // The save file's bytes, or empty when it is absent.
    std::string SaveFileText() const;
    // The record that the save file holds, deciphered.
    std::string SavedRecord() const;
    void WriteSaveFile(const std::string& bytes) const;
    // Writes a record's JSON enciphered, as the game would.
    void WriteRecord(const std::string& json) const;
    // The names in the data folder, sorted.
    std::vector<std::string> DataFiles() const;

    // Sets the local clock to a calendar time in the current zone ("yyyy-MM-dd HH:mm:ss").
    void SetLocal(const std::string& time);

private:
    Engine::Testing::PlatformTwins m_twins;
    Engine::Testing::TemporaryFolder m_data;
    std::unique_ptr<Engine::ScopedValue<Engine::Folders>> m_folders;
    std::unique_ptr<ContentsSetting> m_contents;
};

// Clears Player's class-wide state: no record, no free mode, nothing reserved.
void ResetPlayer();

} // namespace ZorvKel3::Testing
