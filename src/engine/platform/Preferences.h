#pragma once

// The engine's stored preferences: integers and texts by key. A key holds one kind at a time; reading it as the
// other kind gives the default. `Preferences::Current()` is SqlitePreferences in the program and MemoryPreferences
// in tests (and until the program sets one). Main thread only.

#include "engine/platform/Current.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Preferences : public CurrentBackend<Preferences> {
public:
    virtual ~Preferences() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    static std::unique_ptr<Preferences> MakeDefault();
};

} // namespace Engine
