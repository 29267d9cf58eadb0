#include "support/content/ContentTestbed.h"

#include "content/AssetLink.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/platform/Files.h"
#include "framework/codecs/Crypto.h"
#include "support/framework/LogLines.h"

#include <algorithm>
#include <stdexcept>

namespace ZorvKel3::Testing {

ContentTestbed::ContentTestbed(bool loadContents)
{
    Engine::Folders folders;
    folders.data = m_data.Path();
    folders.cache = m_data.Path() / "cache";
    folders.resources = Engine::Folders::FindResources(Engine::Folders::ExecutableFolder());
    m_folders = std::make_unique<Engine::ScopedValue<Engine::Folders>>(folders);
    ResetPlayer();
    if (loadContents) {
        // The settings name their sounds by clip, as the game's start reads them.
        AssetLookups& lookups = AssetLookups::Current();
        if (!lookups.clip)
            lookups.clip = [](std::string_view name) { return Engine::AudioClipCache::Current().Named(name); };
        Result<std::unique_ptr<ContentsSetting>> read =
            ContentsSetting::Read(folders.resources / ContentsSetting::CONTENTS_FILE);
        // The shipped settings must read; a test has nothing to stand on otherwise.
        if (!read)
            throw std::runtime_error(read.Error().message);
        m_contents = std::move(read).Value();
        m_contents->Initialize();
    }
    m_twins.Console().Clear();
}

ContentTestbed::~ContentTestbed()
{
    ResetPlayer();
}

std::vector<std::string> ContentTestbed::Messages()
{
    return ZorvFrame::Testing::Messages(m_twins.Console());
}

std::vector<std::string> ContentTestbed::Errors()
{
    std::vector<std::string> errors;
    for (const Engine::MemoryConsole::Line& line : m_twins.Console().Lines()) {
        if (line.level == Engine::ConsoleLevel::Error) {
            const size_t header = line.text.find("] ", 12);
            errors.push_back(header == std::string::npos ? line.text : line.text.substr(header + 2));
        }
    }
    return errors;
}

std::string ContentTestbed::SaveFileText() const
{
    const Result<std::string> text = Engine::Files::ReadText(m_data.Path() / Player::FILE_NAME);
    return text ? *text : std::string();
}

std::string ContentTestbed::SavedRecord() const
{
    return ZorvFrame::Crypto::Decrypt(SaveFileText(), Player::FILE_PASSWORD());
}

void ContentTestbed::WriteSaveFile(const std::string& bytes) const
{
    Engine::Files::Write(m_data.Path() / Player::FILE_NAME, bytes).Value();
}

void ContentTestbed::WriteRecord(const std::string& json) const
{
    WriteSaveFile(ZorvFrame::Crypto::Encrypt(json, Player::FILE_PASSWORD()));
}

std::vector<std::string> ContentTestbed::DataFiles() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_data.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void ContentTestbed::SetLocal(const std::string& time)
{
    const std::optional<Engine::LocalTime> local = Engine::LocalTime::ParseDateTime(time);
    if (!local)
        throw std::invalid_argument("Not a local time: " + time);
    Clock().SetLocal(*local);
}

void ResetPlayer()
{
    Player::ResetRun();
}

} // namespace ZorvKel3::Testing
