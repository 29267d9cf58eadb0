#pragma once

// The playtest commands, one file each. A command takes the arguments after its word and returns the exit code.

#include <string>
#include <vector>

namespace Playtest {

// playtest player [--data-dir DIR]
int PlayerCommand(const std::vector<std::string>& arguments);

// playtest board LEVEL.json [--seed N] [STEP...]
int BoardCommand(const std::vector<std::string>& arguments);

// playtest soak [--levels 1-120 | --file LEVEL.json] [--games N] [--bot greedy|random] [--seed N]
int SoakCommand(const std::vector<std::string>& arguments);
// playtest screens DIR [--language english] [--size 540x960]
int ScreensCommand(const std::vector<std::string>& arguments);

} // namespace Playtest
