#pragma once

// Where the program keeps and finds its files: the data folder ($XDG_DATA_HOME/velloran, ~/.local/share/velloran,
// or the `data-dir` setting), the cache folder ($XDG_CACHE_HOME/velloran, ~/.cache/velloran) and the resource folder
// share/velloran beside the executable (`<exe dir>/share/velloran` in the build tree, `<exe dir>/../share/velloran`
// when installed). Data() and Cache() create their folder when it is missing.

#include "engine/platform/Current.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

struct Folders {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path resources;

    std::filesystem::path Data() const;
    std::filesystem::path Cache() const;
    const std::filesystem::path& Resources() const { return resources; }

    // A path inside the resource folder, or none for one that would leave it (absolute, or climbing out with "..").
    std::optional<std::filesystem::path> Resource(std::string_view relative) const;

    // `dataDir` is the setting; empty means the XDG default.
    static Folders FromEnvironment(const std::filesystem::path& dataDir = {});
    static std::filesystem::path ExecutableFolder();
    // The first of the two places that exists, else the build tree's.
    static std::filesystem::path FindResources(const std::filesystem::path& executableFolder);

    static const Folders& Current() { return CurrentValue<Folders>::Current(); }
    static Folders SetCurrent(Folders folders) { return CurrentValue<Folders>::SetCurrent(std::move(folders)); }
    static Folders MakeDefault() { return FromEnvironment(); }
};

} // namespace Engine
