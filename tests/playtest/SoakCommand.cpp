// playtest soak [--levels 1-120 | --file LEVEL.json] [--games N] [--bot greedy|random] [--seed N]: bots play whole
// games, without boosters or continues, on all cores, and report each level on a line, and each stuck game's seed
// on standard error. A game is stuck when the board has not waited for the player for 120 s of game time; an error
// is a log line of level Error or a board at rest that breaks a rule.

#include "BoardRig.h"
#include "Commands.h"
#include "Playtest.h"
#include "content/ContentsSetting.h"
#include "content/LevelManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/scene/Time.h"
#include "framework/core/Log.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

namespace Playtest {

namespace {

using ZorvKel3::Playboard;
using ZorvKel3::Slots::Slot;

constexpr double STUCK_SECONDS = 120;
constexpr int MAX_WORKERS = 8;

struct Tally {
    int games = 0, won = 0, lost = 0, stuck = 0, errors = 0;
    double gameSeconds = 0;
    // Wins whose score before bonus time had passed the second and the third star.
    int wonStar2 = 0, wonStar3 = 0;
    std::vector<int> winScores;
};

struct Move {
    int x1, y1, x2, y2;
    int worth;
};

// The pieces of one colour in a line through a cell, the moved piece's old cell left out.
int Run(const Slot* at, ZorvKel3::ElementColor color, const Slot* from, Slot* (Slot::*back)() const,
        Slot* (Slot::*ahead)() const)
{
    int run = 1;
    for (auto step : {back, ahead}) {
        for (const Slot* cell = (at->*step)(); cell && cell != from; cell = (cell->*step)()) {
            const ZorvKel3::Elements::Element* piece = cell->GetElement();
            if (!piece || !cell->IsMatchable() || !piece->IsMatchable() || piece->Color() != color)
                break;
            ++run;
        }
    }
    return run;
}

// The worth of moving a piece into a cell: the length of the runs it makes, more for a special, more again for a
// colour that a mission wants and for each matched cell beside something that a hit would break.
int Worth(ZorvKel3::MissionManager& missions, const Slot* from, const Slot* to,
          const ZorvKel3::Elements::Element& moved)
{
    const int across = Run(to, moved.Color(), from, &Slot::Left, &Slot::Right);
    const int down = Run(to, moved.Color(), from, &Slot::Top, &Slot::Bottom);
    int worth = (across >= 3 ? across : 0) + (down >= 3 ? down : 0);
    if (across >= 5 || down >= 5)
        worth += 20;
    else if (across >= 3 && down >= 3)
        worth += 12;
    else if (across == 4 || down == 4)
        worth += 8;
    const auto wanted = static_cast<ZorvKel3::MissionType>(static_cast<int>(moved.Color()));
    if (missions.GetRamainedCount(wanted) > 0)
        worth += 10;
    for (const Slot* cell : std::initializer_list<const Slot*>{to, to->Left(), to->Right(), to->Top(), to->Bottom()})
        if (cell && cell != from && cell->IsBurstableProperty())
            worth += 2;
    return worth;
}

// Every swap that the board would take, with a rough worth (see Worth); a combination of two specials is worth most.
std::vector<Move> Moves(Playboard& board, ZorvKel3::MissionManager& missions)
{
    std::vector<Move> moves;
    for (Slot* slot : board.SlotList()) {
        for (Slot* other : {slot->Right(), slot->Bottom()}) {
            if (!board.IsSwitchableSlot(slot, other))
                continue;
            int worth = 0;
            if (board.IsPossibleToCombine(slot, other)) {
                worth = 50;
            } else {
                const auto direction = Playboard::GetDirection(other, slot);
                const auto back = Playboard::GetDirection(slot, other);
                const ZorvKel3::Elements::Element* a = slot->GetElement();
                const ZorvKel3::Elements::Element* b = other->GetElement();
                const bool intoOther = a->IsMatchable() && board.IsPossibleMatch(other, a->Color(), direction);
                const bool intoSlot = b->IsMatchable() && board.IsPossibleMatch(slot, b->Color(), back);
                if (!intoOther && !intoSlot)
                    continue;
                if (intoOther)
                    worth += 1 + Worth(missions, slot, other, *a);
                if (intoSlot)
                    worth += 1 + Worth(missions, other, slot, *b);
            }
            moves.push_back({slot->Col(), slot->Row(), other->Col(), other->Row(), worth});
        }
    }
    return moves;
}

// A board at rest holds each piece in one cell and runs no special.
bool BreaksARule(Playboard& board)
{
    std::set<const ZorvKel3::Elements::Element*> seen;
    for (const Slot* slot : board.SlotList()) {
        const ZorvKel3::Elements::Element* piece = slot->GetElement();
        if (piece && (!seen.insert(piece).second || piece->GetSlot() != slot))
            return true;
    }
    return board.IsSpecialBursting() || board.IsRainbowBursting() || ZorvKel3::Slots::IsAnyTurnPhasePropertyBusy();
}

// As the rig's own, but notes the score with which the level is cleared, before its bonus time.
bool PlayUntilWaiting(BoardRig& rig, int& scoreBeforeBonus)
{
    const double end = Engine::Time::Now() + STUCK_SECONDS;
    do {
        rig.Frame();
        if (scoreBeforeBonus < 0 && rig.Board().CurPlayState() >= ZorvKel3::PlayState::Clear)
            scoreBeforeBonus = rig.Board().GameScore();
        if (Engine::Time::Now() > end)
            return false;
    } while (!rig.IsWaiting() && !rig.HasEnded());
    return true;
}

// A full slimer's throw onto another cell with a piece, as a player takes one the moment it is offered.
std::optional<Move> SlimerThrow(Playboard& board)
{
    const Slot* slimer = nullptr;
    std::vector<const Slot*> targets;
    for (const Slot* slot : board.SlotList()) {
        const auto* piece = dynamic_cast<const ZorvKel3::Elements::Slimer*>(slot->GetElement());
        if (piece && piece->GetType() == ZorvKel3::Type::Slimer && piece->IsFull() && !slimer)
            slimer = slot;
        else if (slot->GetElement())
            targets.push_back(slot);
    }
    if (!slimer || targets.empty())
        return std::nullopt;
    const Slot* target =
        targets[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(targets.size())))];
    return Move{slimer->Col(), slimer->Row(), target->Col(), target->Row(), 0};
}

// One whole game; the console counts the errors.
void PlayGame(const ZorvKel3::LevelData& level, int number, bool greedy, std::uint64_t seed, Tally& tally,
              const ErrorConsole& console)
{
    const int errorsBefore = console.Errors();
    Engine::Random::Game().Seed(seed);
    BoardRig rig;
    ++tally.games;
    bool stuck = false;
    bool broken = false;
    int scoreBeforeBonus = -1;
    if (rig.Start(level, number, ZorvKel3::LevelData::Mode::Normal)) {
        stuck = !rig.PlayUntilWaiting(STUCK_SECONDS);
        // Moves that the board refused since the last one that it took; a board that refuses every move it counts
        // as possible leaves the player stuck.
        std::vector<Move> refused;
        while (!stuck && !rig.HasEnded()) {
            if (BreaksARule(rig.Board())) {
                broken = true;
                break;
            }
            // An item's tutorial waits for the item's button and then for the cell that the hand shows, as a
            // player presses them.
            if (const ZorvKel3::Tutorial* step = rig.Board().CurTutorial();
                step && step->Type() == ZorvKel3::TutorialType::ItemSelect) {
                rig.Board().SetItemUnlockMode(static_cast<ZorvKel3::ItemType>(step->Id()), nullptr, nullptr);
                rig.Board().NextTutorial();
                rig.Frame();
                if (const ZorvKel3::Tutorial* use = rig.Board().CurTutorial();
                    use && use->Type() == ZorvKel3::TutorialType::ItemUsing) {
                    rig.Tap(use->Id() % 9, use->Id() / 9);
                    stuck = !PlayUntilWaiting(rig, scoreBeforeBonus);
                } else {
                    stuck = true;
                }
                continue;
            }
            if (const std::optional<Move> toss = SlimerThrow(rig.Board())) {
                rig.Tap(toss->x1, toss->y1);
                rig.Tap(toss->x2, toss->y2);
                stuck = !PlayUntilWaiting(rig, scoreBeforeBonus);
                refused.clear();
                continue;
            }
            std::vector<Move> moves = Moves(rig.Board(), rig.Missions());
            std::erase_if(moves, [&refused](const Move& move) {
                return std::ranges::any_of(refused, [&move](const Move& other) {
                    return other.x1 == move.x1 && other.y1 == move.y1 && other.x2 == move.x2 && other.y2 == move.y2;
                });
            });
            if (moves.empty()) {
                // The board shuffles or fails by itself; a move that it refuses keeps it waiting.
                stuck = true;
                break;
            }
            Move chosen = moves[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(moves.size())))];
            if (greedy) {
                // The best move, and among equally good ones any, so that the bot does not favour the board's top.
                const int best = std::ranges::max_element(moves, {}, &Move::worth)->worth;
                std::erase_if(moves, [best](const Move& move) { return move.worth < best; });
                chosen = moves[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(moves.size())))];
            }
            // A tutorial's hand shows the swap to make, and the bot makes it, as a player would.
            if (const ZorvKel3::Tutorial* step = rig.Board().CurTutorial();
                step && step->Type() == ZorvKel3::TutorialType::Swipe && step->Id() >= 0) {
                static constexpr int AHEAD[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                const auto [dx, dy] = AHEAD[static_cast<size_t>(step->Dir()) % 4];
                const Move shown{step->Id() % 9, step->Id() / 9, step->Id() % 9 + dx, step->Id() / 9 + dy, 0};
                if (std::ranges::none_of(refused, [&shown](const Move& other) {
                        return other.x1 == shown.x1 && other.y1 == shown.y1 && other.x2 == shown.x2 &&
                               other.y2 == shown.y2;
                    }))
                    chosen = shown;
            }
            const int movesBefore = rig.Board().Moves();
            rig.Swap(chosen.x1, chosen.y1, chosen.x2, chosen.y2);
            stuck = !PlayUntilWaiting(rig, scoreBeforeBonus);
            if (rig.Board().Moves() == movesBefore && rig.IsWaiting())
                refused.push_back(chosen);
            else
                refused.clear();
        }
    } else {
        stuck = !rig.PlayUntilWaiting(STUCK_SECONDS);
    }
    tally.gameSeconds += rig.GameSeconds();
    if (stuck) {
        ++tally.stuck;
        // The seed replays the game; a board stuck after its clear is in its wrap-up, not in a player's turn.
        std::cerr << "stuck: level " << number << ", seed " << seed << ", state "
                  << static_cast<int>(rig.Board().CurPlayState())
                  << (rig.Board().IsClear() ? ", after the level was cleared" : "") << ", at " << rig.GameSeconds()
                  << " s\n";
    } else if (rig.Board().CurPlayState() == ZorvKel3::PlayState::LevelClear) {
        ++tally.won;
        tally.wonStar2 += scoreBeforeBonus >= level.Star2Score();
        tally.wonStar3 += scoreBeforeBonus >= level.Star3Score();
        tally.winScores.push_back(scoreBeforeBonus);
    } else
        ++tally.lost;
    if (broken || console.Errors() > errorsBefore)
        ++tally.errors;
}

bool ParseRange(const std::string& text, int& first, int& last)
{
    const size_t dash = text.find('-');
    const std::string a = text.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : text.substr(dash + 1);
    const auto one = std::from_chars(a.data(), a.data() + a.size(), first);
    const auto two = std::from_chars(b.data(), b.data() + b.size(), last);
    return one.ec == std::errc() && two.ec == std::errc() && first >= 1 && last >= first;
}

} // namespace

int SoakCommand(const std::vector<std::string>& arguments)
{
    const auto options = ParseOptions(arguments, {"--levels", "--file", "--games", "--bot", "--seed"});
    if (!options)
        return EXIT_REFUSED;
    int first = 1, last = 120, games = 20;
    std::uint64_t seed = 1;
    bool greedy = true;
    std::optional<std::string> file;
    for (const auto& [name, value] : *options) {
        bool good = true;
        if (name == "--levels") {
            good = ParseRange(value, first, last);
        } else if (name == "--file") {
            file = value;
        } else if (name == "--games") {
            good = std::from_chars(value.data(), value.data() + value.size(), games).ec == std::errc() && games > 0;
        } else if (name == "--bot") {
            good = value == "greedy" || value == "random";
            greedy = value == "greedy";
        } else if (name == "--seed") {
            good = std::from_chars(value.data(), value.data() + value.size(), seed).ec == std::errc();
        }
        if (!good) {
            std::cerr << "playtest: bad value for " << name << ": " << value << '\n';
            return EXIT_REFUSED;
        }
    }

    // A bad file is refused once, before any worker starts.
    std::optional<std::string> fileText;
    if (file) {
        const Engine::Result<std::string> text = Engine::Files::ReadText(*file);
        if (!text) {
            std::cerr << "playtest: cannot read " << *file << ": " << text.Error().message << '\n';
            return EXIT_REFUSED;
        }
        if (const Engine::Result<ZorvKel3::LevelData> level = ZorvKel3::LevelData::Parse(*text, *file); !level) {
            std::cerr << "playtest: " << level.Error().message << '\n';
            return EXIT_REFUSED;
        }
        fileText = *text;
        first = last = 1;
    }

    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX_WORKERS);
    bool anyFinding = false;
    for (int number = first; number <= last; ++number) {
        const std::clock_t cpuStart = std::clock();
        std::vector<std::pair<pid_t, int>> children;
        for (int worker = 0; worker < workers && worker < games; ++worker) {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0)
                return EXIT_FINDING;
            const pid_t child = fork();
            if (child == 0) {
                // The worker starts its own platform: the parent starts none, so no thread of it is forked.
                close(pipeEnds[0]);
                Tally tally;
                const DataFolder data(std::nullopt);
                const Platform platform = StartPlatform(data.Path());
                const bool loaded = ZorvKel3::ContentsSetting::LoadGameContents();
                // Thousands of games would drown the errors in trace lines.
                ZorvFrame::Log::SetLevel(ZorvFrame::Log::Level::Warn);
                std::optional<ZorvKel3::LevelData> level;
                if (fileText)
                    level = ZorvKel3::LevelData::Parse(*fileText, *file).Value();
                else if (loaded)
                    level = ZorvKel3::LevelManager::Instance()->LoadLevel(number, ZorvKel3::LevelData::Mode::Normal);
                for (int game = worker; level && game < games; game += workers)
                    PlayGame(*level, number, greedy, seed * 1000003u + static_cast<std::uint64_t>(number * 1009 + game),
                             tally, *platform.console);
                if (!loaded)
                    tally.errors = 1;
                const std::clock_t cpu = std::clock();
                const double record[9] = {double(tally.wonStar2), double(tally.wonStar3), double(tally.games),
                                          double(tally.won),      double(tally.lost),     double(tally.stuck),
                                          double(tally.errors),   tally.gameSeconds,      double(cpu) / CLOCKS_PER_SEC};
                [[maybe_unused]] const ssize_t written = write(pipeEnds[1], record, sizeof record);
                const int scores = static_cast<int>(tally.winScores.size());
                [[maybe_unused]] const ssize_t count = write(pipeEnds[1], &scores, sizeof scores);
                [[maybe_unused]] const ssize_t values =
                    write(pipeEnds[1], tally.winScores.data(), sizeof(int) * tally.winScores.size());
                _exit(0);
            }
            close(pipeEnds[1]);
            children.emplace_back(child, pipeEnds[0]);
        }
        Tally total;
        double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        for (const auto& [child, readEnd] : children) {
            double record[9] = {};
            const ssize_t got = read(readEnd, record, sizeof record);
            int scores = 0;
            if (read(readEnd, &scores, sizeof scores) == sizeof scores && scores > 0) {
                std::vector<int> values(static_cast<size_t>(scores));
                if (read(readEnd, values.data(), sizeof(int) * values.size()) ==
                    static_cast<ssize_t>(sizeof(int) * values.size()))
                    total.winScores.insert(total.winScores.end(), values.begin(), values.end());
            }
            close(readEnd);
            int status = 0;
            waitpid(child, &status, 0);
            if (got != static_cast<ssize_t>(sizeof record) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++total.errors;
                continue;
            }
            total.wonStar2 += static_cast<int>(record[0]);
            total.wonStar3 += static_cast<int>(record[1]);
            total.games += static_cast<int>(record[2]);
            total.won += static_cast<int>(record[3]);
            total.lost += static_cast<int>(record[4]);
            total.stuck += static_cast<int>(record[5]);
            total.errors += static_cast<int>(record[6]);
            total.gameSeconds += record[7];
            cpuSeconds += record[8];
        }
        if (total.games == 0 && total.errors == 0)
            continue; // no such level
        nlohmann::ordered_json line;
        line["level"] = number;
        line["games"] = total.games;
        line["won"] = total.won;
        line["lost"] = total.lost;
        line["stuck"] = total.stuck;
        line["errors"] = total.errors;
        line["gameSeconds"] = std::round(total.gameSeconds * 10) / 10;
        line["cpuSeconds"] = std::round(cpuSeconds * 10) / 10;
        line["wonStar2"] = total.wonStar2;
        line["wonStar3"] = total.wonStar3;
        // The scores before bonus time that a half and a quarter of the wins reach.
        std::ranges::sort(total.winScores, std::greater<>());
        const auto reachedBy = [&total](double share) {
            return total.winScores.empty()
                       ? 0
                       : total.winScores[static_cast<size_t>(share * static_cast<double>(total.winScores.size() - 1))];
        };
        line["winScoreHalf"] = reachedBy(0.5);
        line["winScoreQuarter"] = reachedBy(0.25);
        std::cout << line.dump() << std::endl;
        anyFinding |= total.stuck > 0 || total.errors > 0;
    }
    return anyFinding ? EXIT_FINDING : EXIT_WELL;
}

} // namespace Playtest
