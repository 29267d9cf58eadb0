// playtest board LEVEL.json [--seed N] [STEP...]: builds the level file as level 1 of the normal mode, closes its
// notices, makes each step once the board waits for the player, and prints the board when it next waits or the
// level has ended. Steps: swap:X,Y,X,Y (press the first cell, drag to the second), tap:X,Y, and item:NAME,X,Y (aim
// a booster item at the cell and press it; NAME is SingleBurster, VerLineBurster or HorLineBurster).

#include "BoardRig.h"
#include "Commands.h"
#include "Playtest.h"
#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/OffscreenDevice.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>

namespace Playtest {

namespace {

// A board that has not waited for the player for this long is stuck.
constexpr double STUCK_SECONDS = 120;

// One parsed step. A swap fills all four values as X,Y,X,Y; a tap or an item fills the first two
// and leaves the others 0. The item field has a meaning only for Kind::Item.
struct Step {
    enum class Kind { Swap, Tap, Item } kind = Kind::Swap;
    int values[4] = {0, 0, 0, 0};
    ZorvKel3::ItemType item = ZorvKel3::ItemType::None;
};

// The items that are used on a cell.
std::optional<ZorvKel3::ItemType> ParseItem(std::string_view name)
{
    // Names are compared with the enumerators' own spelling, case included. Any other item name
    // gives no value, and the step is then refused as unknown.
    for (const ZorvKel3::ItemType item :
         {ZorvKel3::ItemType::SingleBurster, ZorvKel3::ItemType::VerLineBurster, ZorvKel3::ItemType::HorLineBurster}) {
        if (name == Engine::EnumName(item))
            return item;
    }
    return std::nullopt;
}

// Reads exactly count numbers separated by commas, each from 0 to 8 to match the board's nine rows
// and columns. On failure, values may already be partly filled, so the caller must drop them.
bool ParseNumbers(std::string_view text, int* values, int count)
{
    for (int index = 0; index < count; ++index) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), values[index]);
        // The whole part must be used up, so "3x" is refused, and so is an empty part such as the
        // one in "1,,2".
        if (error != std::errc() || end != part.data() + part.size() || values[index] < 0 || values[index] > 8)
            return false;
        // A comma must follow every number but the last. With count 2, "3" fails at index 0
        // because no comma follows, and "3,4,5" fails at index 1 because one does.
        if ((comma == std::string_view::npos) != (index == count - 1))
            return false;
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return true;
}

std::optional<Step> ParseStep(std::string_view text)
{
    Step step;
    if (text.starts_with("swap:") && ParseNumbers(text.substr(5), step.values, 4)) {
        step.kind = Step::Kind::Swap;
        return step;
    }
    if (text.starts_with("tap:") && ParseNumbers(text.substr(4), step.values, 2)) {
        step.kind = Step::Kind::Tap;
        return step;
    }
    if (text.starts_with("item:")) {
        const std::string_view rest = text.substr(5);
        const size_t comma = rest.find(',');
        const std::optional<ZorvKel3::ItemType> item = ParseItem(rest.substr(0, comma));
        // The comma test must come before ParseNumbers: without a comma, comma + 1 wraps round to
        // 0 and the item's name itself would be read as the numbers.
        if (item && comma != std::string_view::npos && ParseNumbers(rest.substr(comma + 1), step.values, 2)) {
            step.kind = Step::Kind::Item;
            step.item = *item;
            return step;
        }
    }
    return std::nullopt;
}

// Turns the board into one JSON object. The ordered type keeps keys in the order they are added,
// so outputs of two runs can be compared as text.
nlohmann::ordered_json Describe(BoardRig& rig)
{
    ZorvKel3::Playboard& board = rig.Board();
    nlohmann::ordered_json result;
    result["state"] = std::string(Engine::EnumName(board.CurPlayState()));
    result["failReason"] = std::string(Engine::EnumName(rig.Missions().FailReason()));
    result["moves"] = board.Moves();
    result["score"] = board.GameScore();
    result["stars"] = board.Stars();
    nlohmann::ordered_json missions = nlohmann::ordered_json::array();
    for (int index = 0; index < rig.Missions().Count(); ++index) {
        const ZorvKel3::MissionInstance& mission = rig.Missions().Item(index);
        missions.push_back({{"tp", static_cast<int>(mission.Type())}, {"ct", mission.Count()}});
    }
    result["missions"] = missions;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // Cells follow the order of SlotList and carry no coordinates, so a reader has to find a cell
    // by its place in the array.
    for (const ZorvKel3::Slots::Slot* slot : board.SlotList()) {
        const ZorvKel3::Elements::Element* piece = slot->GetElement();
        nlohmann::ordered_json properties = nlohmann::ordered_json::array();
        for (const ZorvKel3::Slots::Property* property : slot->ManagedProperties())
            properties.push_back({{"tp", static_cast<int>(property->Type())}, {"ip", property->IntParam()}});
        // An empty cell is written with es -1 and cs 0, so every cell has the same keys.
        cells.push_back({{"es", piece ? static_cast<int>(piece->GetType()) : -1},
                         {"cs", piece ? static_cast<int>(piece->Color()) : 0},
                         {"ps", properties}});
    }
    result["cells"] = cells;
    return result;
}

} // namespace

// Arguments are all read before anything is started, so a wrong one is refused without loading the
// game. EXIT_REFUSED means that the input could not be used, EXIT_FINDING that the game itself did
// not do well.
int BoardCommand(const std::vector<std::string>& arguments)
{
    std::optional<std::string> levelFile;
    // A fixed default seed lets a run without --seed be repeated.
    std::uint64_t seed = 1;
    std::optional<std::string> picture;
    int pictureFrames = 60;
    bool midway = false;
    std::vector<Step> steps;
    // The first argument that is not an option is taken as the level file and every later one as a
    // step, so a step placed before the file would be taken for its name.
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--seed") {
            if (index + 1 >= arguments.size()) {
                std::cerr << "playtest: --seed needs a value\n";
                return EXIT_REFUSED;
            }
            const std::string& value = arguments[++index];
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (error != std::errc() || end != value.data() + value.size()) {
                std::cerr << "playtest: --seed takes a number, not " << value << '\n';
                return EXIT_REFUSED;
            }
        } else if (argument == "--picture") {
            if (index + 1 >= arguments.size()) {
                std::cerr << "playtest: --picture needs a file\n";
                return EXIT_REFUSED;
            }
            picture = arguments[++index];
        } else if (argument == "--picture-frames") {
            // A missing value becomes empty text, which from_chars refuses, so one message serves
            // for a missing and a malformed count.
            const std::string& value = index + 1 < arguments.size() ? arguments[++index] : std::string();
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pictureFrames);
            if (error != std::errc() || end != value.data() + value.size() || pictureFrames < 1) {
                std::cerr << "playtest: --picture-frames takes a count of frames\n";
                return EXIT_REFUSED;
            }
            // Giving a frame count also means that the last step is not waited for.
            midway = true;
        } else if (!levelFile) {
            levelFile = argument;
        } else if (const std::optional<Step> step = ParseStep(argument)) {
            steps.push_back(*step);
        } else {
            std::cerr << "playtest: unknown step " << argument
                      << " (swap:X,Y,X,Y, tap:X,Y or item:SingleBurster,X,Y)\n";
            return EXIT_REFUSED;
        }
    }
    if (!levelFile) {
        std::cerr << "playtest: board needs a level file\n";
        return EXIT_REFUSED;
    }

    const DataFolder data(std::nullopt);
    if (!data.Problem().empty()) {
        std::cerr << "playtest: " << data.Problem() << '\n';
        return EXIT_REFUSED;
    }
    // Kept to the end of the function, because the exit code depends on the errors its console has
    // counted.
    const Platform platform = StartPlatform(data.Path());
    if (!ZorvKel3::ContentsSetting::LoadGameContents())
        return EXIT_FINDING;

    const Engine::Result<std::string> text = Engine::Files::ReadText(*levelFile);
    if (!text) {
        std::cerr << "playtest: cannot read " << *levelFile << ": " << text.Error().message << '\n';
        return EXIT_REFUSED;
    }
    const Engine::Result<ZorvKel3::LevelData> level = ZorvKel3::LevelData::Parse(*text, *levelFile);
    if (!level) {
        std::cerr << "playtest: " << level.Error().message << '\n';
        return EXIT_REFUSED;
    }

    // Seeded before the rig builds and starts the board, so random draws made during the start
    // follow the seed too.
    Engine::Random::Game().Seed(seed);
    // With a picture, the board is drawn offscreen at a phone's size once the steps are made.
    std::optional<Engine::OffscreenDevice> device;
    // The device is declared before the rig, so it is destroyed after it, and it is made current
    // before any board object exists.
    if (picture) {
        constexpr Engine::Vec2 SIZE(540, 960);
        device.emplace(static_cast<int>(SIZE.x), static_cast<int>(SIZE.y));
        Engine::RenderDevice::SetCurrent(&*device);
        Engine::Camera::SetScreenSize(SIZE);
        Engine::Sprites::SetFolder(Engine::Folders::Current().resources);
        for (const char* atlas : {"pieces", "cells", "kinds", "fx", "specials"})
            Engine::Sprites::Load(atlas);
    }
    BoardRig rig;
    // The rig's constructor creates the camera with its own size, so this wider view can be set
    // only afterwards.
    if (device)
        Engine::Camera::Main()->SetOrthographicSize(12.5f);
    bool stuck = false;
    // If the start fails, no step is made, but the board still plays until it waits, ends or runs
    // out of time, and its state is printed all the same.
    if (rig.Start(*level, 1, ZorvKel3::LevelData::Mode::Normal)) {
        stuck = !rig.PlayUntilWaiting(STUCK_SECONDS);
        for (size_t index = 0; index < steps.size(); ++index) {
            const Step& step = steps[index];
            // Steps left over once the level has ended or the board is stuck are dropped without a
            // message.
            if (stuck || rig.HasEnded())
                break;
            if (step.kind == Step::Kind::Swap)
                rig.Swap(step.values[0], step.values[1], step.values[2], step.values[3]);
            else if (step.kind == Step::Kind::Item)
                rig.UseItem(step.item, step.values[0], step.values[1]);
            else
                rig.Tap(step.values[0], step.values[1]);
            // A picture of the last step halfway is taken while it still plays.
            if (!(midway && device && index + 1 == steps.size()))
                stuck = !rig.PlayUntilWaiting(STUCK_SECONDS);
        }
    } else {
        stuck = !rig.PlayUntilWaiting(STUCK_SECONDS);
    }

    if (device) {
        // Lives only for this block, so that the frames played below are drawn on the device
        // before its pixels are read. At the rig's 60 frames a second, the default of 60 frames is
        // one second.
        Engine::DrawingPhase drawing(rig.World(), *device);
        // By default long enough for the last landings and spins to settle; with --picture-frames the picture is
        // taken so many frames after the last step, before the board waits again.
        for (int frame = 0; frame < pictureFrames; ++frame)
            rig.Frame();
        if (!Engine::SavePng(device->ReadPixels(), *picture))
            std::cerr << "playtest: cannot write " << *picture << '\n';
    }
    // Printed even when the board is stuck, so the state it stopped in can be seen. Standard
    // output carries only this JSON; messages go to the error stream.
    std::cout << Describe(rig).dump() << std::endl;
    // Sprites are unloaded while their device is still current. The pointer is then cleared,
    // because the device it refers to is destroyed when this function returns.
    if (device) {
        Engine::Sprites::UnloadAll();
        Engine::RenderDevice::SetCurrent(nullptr);
    }
    if (stuck)
        std::cerr << "playtest: the board did not wait for the player within " << STUCK_SECONDS << " s\n";
    // Errors logged to the console count as a finding even if every step was played.
    return stuck || platform.console->Errors() > 0 ? EXIT_FINDING : EXIT_WELL;
}

} // namespace Playtest
