// playtest: runs the real game on the virtual clock for outside checks. Results go to standard output as JSON and
// the log to standard error; it exits 0 when all went well, 1 on a finding and 2 on input that it refuses.

#include "Commands.h"
#include "Playtest.h"

#include <iostream>
#include <string_view>

namespace {

struct Command {
    std::string_view word;
    int (*run)(const std::vector<std::string>& arguments);
    std::string_view usage;
};

const Command COMMANDS[] = {
    {"board", Playtest::BoardCommand,
     "playtest board LEVEL.json [--seed N] [--picture FILE.png [--picture-frames N]] [STEP...]"},
    {"player", Playtest::PlayerCommand, "playtest player [--data-dir DIR]"},
    {"soak", Playtest::SoakCommand,
     "playtest soak [--levels 1-120 | --file LEVEL.json] [--games N] [--bot greedy|random] [--seed N]"},
    {"screens", Playtest::ScreensCommand, "playtest screens DIR [--language english] [--size 540x960]"},
};

int Usage()
{
    std::cerr << "usage:\n";
    for (const Command& command : COMMANDS)
        std::cerr << "  " << command.usage << '\n';
    return Playtest::EXIT_REFUSED;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    const std::string_view word = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    for (const Command& command : COMMANDS) {
        if (command.word == word)
            return command.run(arguments);
    }
    std::cerr << "playtest: unknown command " << word << '\n';
    return Usage();
}
