// playtest player: loads the player as the game's start does (the content settings, then the record from the save
// file in the data folder) and prints the record. Any error in the log on the way is a finding.

#include "Commands.h"
#include "Playtest.h"
#include "content/ContentsSetting.h"
#include "content/Player.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace Playtest {

int PlayerCommand(const std::vector<std::string>& arguments)
{
    const auto options = ParseOptions(arguments, {"--data-dir"});
    if (!options)
        return EXIT_REFUSED;
    std::optional<std::filesystem::path> given;
    for (const auto& [name, value] : *options)
        given = value;

    const DataFolder data(given);
    if (!data.Problem().empty()) {
        std::cerr << "playtest: " << data.Problem() << '\n';
        return EXIT_REFUSED;
    }
    const Platform platform = StartPlatform(data.Path());

    if (!ZorvKel3::ContentsSetting::LoadGameContents())
        return EXIT_FINDING;
    ZorvKel3::Player::Load();

    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(ZorvKel3::Player::Instance()->Serialize());
    std::cout << record.dump(2) << std::endl;
    return platform.console->Errors() > 0 ? EXIT_FINDING : EXIT_WELL;
}

} // namespace Playtest
