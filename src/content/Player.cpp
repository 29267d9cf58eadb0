/*
 * Moves the player record between memory, JSON text and the enciphered save file, and makes a
 * fresh record when none can be loaded. Load deciphers the file, hands the text to Parse, installs
 * the result as the shared instance and then runs PrepareStage and PrepareEvents; Save goes the
 * other way through Serialize and Encrypt. The two are tied by s_saveRefusal, which Load fills
 * when the bytes on disk must survive and Save consults before it writes. The Read helpers signal
 * a wrong type by throwing BadRecord, which Parse catches key by key.
 */
#include "content/Player.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/codecs/Crypto.h"
#include "framework/codecs/SavePassPhrase.h"
#include "framework/codecs/TxtCompression.h"
#include "framework/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <system_error>

namespace ZorvKel3 {

namespace {

using Json = nlohmann::json;

// Does not derive from std::exception, so the handlers in Load and Save would let it through; a
// reader has to be called inside the per-key try in Parse.
struct BadRecord {
    std::string message;
};

// Because this cannot return, a reader can go straight on to its typed get after the check.
// Refuse("m_items", "is not a list") yields: Invalid player record: "m_items" is not a list.
[[noreturn]] void Refuse(std::string_view key, std::string_view what)
{
    throw BadRecord{fmt::format("Invalid player record: \"{}\" {}", key, what)};
}

// Numbers beyond the field's range are held at its end rather than refused: a balance that once ran high must
// still load.
template <class T>
T ReadNumber(const Json& value, std::string_view key)
{
    // A number written with a fraction, even 3.0, is refused. So is an integer literal too long
    // for 64 bits, since the JSON library stores that as floating point.
    if (!value.is_number_integer())
        Refuse(key, "is not a whole number");
    // Unsigned values take their own path, because one above the signed 64-bit range would turn
    // negative if read as long long. For an int field, 3000000000 becomes 2147483647.
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        return number > static_cast<unsigned long long>(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max()
                                                                                       : static_cast<T>(number);
    }
    // Negative numbers arrive here. The lower end depends on the field: -5 stays -5 in an int but
    // becomes 0 in an unsigned int. After the clamp the cast cannot change the value.
    const auto number = value.get<long long>();
    return static_cast<T>(std::clamp<long long>(number, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The numbers 0 and 1 do not pass for false and true; they are refused like any other type.
bool ReadBool(const Json& value, std::string_view key)
{
    if (!value.is_boolean())
        Refuse(key, "is not true or false");
    return value.get<bool>();
}

std::string ReadText(const Json& value, std::string_view key)
{
    // A field that was never set may be stored as null.
    if (value.is_null())
        return {};
    if (!value.is_string())
        Refuse(key, "is not a text");
    return value.get<std::string>();
}

// Returns the very value it was given, so it can stand in the head of a range-for. The reference
// is good for as long as the parsed document lives.
const Json& ReadArray(const Json& value, std::string_view key)
{
    if (!value.is_array())
        Refuse(key, "is not a list");
    return value;
}

// One bad entry throws away the whole list, so the field keeps its default rather than a part of
// what was stored. The length is not checked here; PrepareEvents widens short item arrays later.
std::vector<int> ReadInts(const Json& value, std::string_view key)
{
    std::vector<int> list;
    for (const Json& entry : ReadArray(value, key))
        list.push_back(ReadNumber<int>(entry, key));
    return list;
}

std::vector<bool> ReadBools(const Json& value, std::string_view key)
{
    std::vector<bool> list;
    for (const Json& entry : ReadArray(value, key))
        list.push_back(ReadBool(entry, key));
    return list;
}

// Lets the JSON library add the quotes and escape what needs it. The dump throws on text that is
// not valid UTF-8, and Save turns that into a false return.
void AppendText(fmt::memory_buffer& out, const std::string& text)
{
    const std::string quoted = Json(text).dump();
    out.append(quoted.data(), quoted.data() + quoted.size());
}

template <class List>
void AppendList(fmt::memory_buffer& out, const List& list)
{
    out.push_back('[');
    bool first = true;
    for (const auto& entry : list) {
        if (!first)
            out.push_back(',');
        first = false;
        // An element of a std::vector<bool> may come as a proxy object instead of a bool,
        // depending on the standard library, so the list's type is tested as well. The cast then
        // makes the entry print as true or false.
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, bool> || std::is_same_v<List, std::vector<bool>>)
            fmt::format_to(std::back_inserter(out), "{}", static_cast<bool>(entry));
        else
            fmt::format_to(std::back_inserter(out), "{}", entry);
    }
    out.push_back(']');
}

// Keeps the bytes of a save file that could not be read beside it, under the first free name; false when they
// could not be kept.
bool KeepDamaged(const std::filesystem::path& save, const std::string& bytes, std::string& keptAs)
{
    // With "-1" and "-2" already present, the bytes go to "-3". Earlier kept files are not
    // replaced, and the search gives up after 9999.
    for (int number = 1; number < 10000; ++number) {
        const std::filesystem::path candidate = save.string() + Player::DAMAGED_SUFFIX + std::to_string(number);
        std::error_code error;
        const bool taken = std::filesystem::exists(candidate, error);
        // On an error it is unknown whether the name is taken, so the search stops instead of
        // risking an earlier kept file.
        if (error) {
            Log::Error("Cannot look for " + candidate.string() + ": " + error.message());
            return false;
        }
        if (taken)
            continue;
        // A failed write ends the search too, without trying the next number. The caller's keptAs
        // is set only after the write has succeeded.
        const Result<void> written = Files::Write(candidate, bytes);
        if (!written) {
            Log::Error(written.Error().message);
            return false;
        }
        keptAs = candidate.string();
        return true;
    }
    Log::Error("Cannot keep the unreadable save file: every name for it is taken");
    return false;
}

} // namespace

std::string_view Player::FILE_PASSWORD()
{
    return SavePassPhrase();
}

std::filesystem::path Player::SaveFilePath()
{
    return Folders::Current().Data() / FILE_NAME;
}

// The blank record is shared by every call made before a load. Rules may write to it without a
// null check, but Save does not store it, since it looks at s_instance itself.
Player& Player::Record()
{
    static Player blank;
    return s_instance ? *s_instance : blank;
}

bool Player::SavingAllowed()
{
    return s_saveRefusal.empty();
}

// Returns true in every case, because a usable record is in place at the end. An Io failure blocks
// saving; bytes that cannot be understood are copied aside; an empty file or any other read
// failure leads directly to a new player.
bool Player::Load()
{
    Log::Info("LOAD PLAYER");
    // A refusal left by an earlier load must not block saving after this one.
    s_saveRefusal.clear();
    const std::filesystem::path path = SaveFilePath();

    bool loaded = false;
    const Result<std::string> text = Files::ReadText(path);
    if (text.Is(ErrorKind::Io)) {
        // The file may hold the player's progress behind a passing fault: it is never written over.
        s_saveRefusal = text.Error().message;
        Log::Error("The save file cannot be read and is kept as it is - " + s_saveRefusal);
    } else if (text && !text->empty()) {
        try {
            const std::string plain = Crypto::Decrypt(*text, FILE_PASSWORD());
            // Empty plain text leaves `loaded` false, so the bytes are kept aside below, just as
            // after an exception or a refused record.
            if (!plain.empty()) {
                Result<std::unique_ptr<Player>> record = Parse(plain);
                if (record) {
                    // The new record is complete before it takes the old one's place. The old one
                    // is destroyed here, so pointers taken earlier from Instance() are no longer
                    // valid.
                    s_instance = std::move(record).Value();
                    s_instance->Initialize();
                    loaded = true;
                    Log::Trace("Loaded - " + path.string());
                } else {
                    Log::Error(record.Error().message);
                }
            } else {
                Log::Trace("Loaded - " + path.string());
            }
        } catch (const std::exception& exception) {
            Log::Error(exception.what());
        }
        // This has to come before the new player is saved, because that Save would replace the
        // only copy of these bytes.
        if (!loaded) {
            std::string keptAs;
            if (KeepDamaged(path, *text, keptAs)) {
                Log::Error("The save file could not be read; its bytes are kept in " + keptAs);
            } else {
                // Setting the reason makes the Save below, and those after it, return false until
                // Load or ResetRun clears it.
                s_saveRefusal = "its unreadable bytes could not be kept aside";
                Log::Error("The save file could not be read nor kept aside, and is not written over");
            }
        }
    }

    if (!loaded) {
        CreateNewPlayer();
        // The result is ignored on purpose of the flow above: when saving is refused, the new
        // record simply lives in memory for this run.
        Save();
    }
    PrepareStage();
    // Needs the instance in place, since it widens the record's arrays and may save the outcome.
    PrepareEvents();
    return true;
}

bool Player::Save()
{
    Log::Info("SAVE PLAYER");
    if (!s_instance)
        return false;
    const std::filesystem::path path = SaveFilePath();
    // Tested before anything is enciphered or written, so a refused save leaves the file
    // untouched.
    if (!SavingAllowed()) {
        Log::Error("The save file is not written over, since it could not be read at the start - " + s_saveRefusal);
        return false;
    }
    try {
        const std::string cipher = Crypto::Encrypt(s_instance->Serialize(), FILE_PASSWORD());
        // An empty cipher counts as a failure; writing it would replace the player's progress with
        // an empty file.
        if (cipher.empty())
            return false;
        const Result<void> written = Files::Write(path, cipher);
        if (!written) {
            Log::Error(written.Error().message);
            return false;
        }
        Log::Trace("Saved - " + path.string());
        return true;
    } catch (const std::exception& exception) {
        Log::Error(exception.what());
        return false;
    }
}

// Gives the compressed form of the JSON, not the plain text, and before a load it describes the
// blank record. ReplaceData parses its argument as JSON directly and does not undo this
// compression.
std::string Player::ToJson()
{
    return TxtCompression::Compress(Record().Serialize());
}

// The parsed record serves only as a check and is dropped; the given text itself is enciphered,
// unknown keys included. The record in memory does not change, so the new data takes effect at the
// next Load, and a Save before that writes the old record back.
Result<void> Player::ReplaceData(std::string_view json)
{
    // The text goes over the save file as it stands, so a record with a damaged field is refused here.
    const Result<std::unique_ptr<Player>> record = Parse(json, true);
    if (!record)
        return record.Error();
    const std::string cipher = Crypto::Encrypt(json, FILE_PASSWORD());
    if (cipher.empty())
        return Engine::Fail(ErrorKind::Damaged, "The player record could not be enciphered");
    return Files::Write(SaveFilePath(), cipher);
}

// The instance is set before the supplies are added, because AddReward is class-wide and works on
// it. Without content settings the player starts with no supplies. Nothing is saved here; Load
// does that afterwards.
void Player::CreateNewPlayer()
{
    s_instance = std::make_unique<Player>();
    if (const ContentsSetting* contents = ContentsSetting::Instance()) {
        for (const Reward& supply : contents->m_supplies)
            AddReward(supply);
    }
    s_instance->m_firstOpen = Clock::Current().Local().FormatDate();
    s_instance->Initialize();
}

// Saves nothing first, so changes not yet saved are lost with the record. The current level
// returns to its initial -1, which PrepareStage turns into 0 at the next Load.
void Player::ResetRun()
{
    s_instance.reset();
    s_freeMode = false;
    s_piggyTimePaused = false;
    s_reservedExtraMoves = false;
    s_reservedBoosters.clear();
    s_curLevel = -1;
    s_saveRefusal.clear();
}

void Player::PrepareStage()
{
    s_curLevel = 0;
}

// Fills only what is missing, so calling it again changes nothing and a stored first-open date is
// kept.
void Player::Initialize()
{
    if (m_firstOpen.empty())
        m_firstOpen = Clock::Current().Local().FormatDate();
    if (!m_episodeRecords)
        m_episodeRecords.emplace();
}

// Written by hand to fix the order of the keys; doubled braces in the formats print as single
// ones. A new persisted field needs a line here and a branch in Parse, which otherwise skips its
// key as unknown without a message.
std::string Player::Serialize() const
{
    fmt::memory_buffer out;
    // An estimate to spare regrowth, not a limit: 100 level records reserve 1024 + 2800 = 3824
    // bytes, and the buffer grows if that is too little.
    out.reserve(1024 + m_levelRecords.size() * 28);
    const auto it = std::back_inserter(out);
    fmt::format_to(it, "{{\"m_gamePoints\":{},\"m_badgePoints\":{},\"m_clearBadges\":{},\"m_piggySavingsAmount\":{}",
                   m_gamePoints, m_badgePoints, m_clearBadges, m_piggySavingsAmount);
    fmt::format_to(it, ",\"m_piggyExpirationDate\":");
    AppendText(out, m_piggyExpirationDate);
    fmt::format_to(it, ",\"m_items\":");
    AppendList(out, m_items);
    fmt::format_to(it, ",\"m_itemsUnlock\":");
    AppendList(out, m_itemsUnlock);
    fmt::format_to(it, ",\"m_giftBoxOpen\":{},\"m_eventsUnlock\":", m_giftBoxOpen);
    AppendList(out, m_eventsUnlock);
    fmt::format_to(it,
                   ",\"m_getFreeRecentlyDay\":{},\"m_getFreeWatchCount\":{},\"m_dqDayOfWeek\":{},\"m_dqProgress\":{}"
                   ",\"m_dqRewarded\":{},\"m_candies\":{},\"m_rewarded\":",
                   m_getFreeRecentlyDay, m_getFreeWatchCount, m_dqDayOfWeek, m_dqProgress, m_dqRewarded, m_candies);
    out.push_back('[');
    for (size_t i = 0; i < m_rewarded.size(); ++i) {
        if (i)
            out.push_back(',');
        AppendText(out, m_rewarded[i]);
    }
    fmt::format_to(it, "],\"m_questList\":[],\"m_recentlyInviteDay\":{},\"m_levelRecords\":[", m_recentlyInviteDay);
    // The comma goes before each entry but the first, so two records give
    // {"m_level":1,"m_result":3},{"m_level":2,"m_result":2} and none leaves the brackets empty.
    for (size_t i = 0; i < m_levelRecords.size(); ++i)
        fmt::format_to(it, "{}{{\"m_level\":{},\"m_result\":{}}}", i ? "," : "", m_levelRecords[i].m_level,
                       m_levelRecords[i].m_result);
    fmt::format_to(it, "],\"m_episodeRecords\":");
    // A record without the list is written with [], so reading it back gives an empty list rather
    // than none.
    AppendList(out, m_episodeRecords.value_or(std::vector<int>()));
    fmt::format_to(it,
                   ",\"m_cumulativeScore\":{},\"m_reviewComplted\":{},\"m_unlockedArcade\":{},\"m_arcadeBestScore\":{}"
                   ",\"m_daysAttended\":{},\"m_recentlyAttendedDay\":{},\"m_recentlySpinDay\":{},\"m_spinCount\":{}"
                   ",\"m_eventPopupDay\":{},\"m_firstOpen\":",
                   m_cumulativeScore, m_reviewComplted, m_unlockedArcade, m_arcadeBestScore, m_daysAttended,
                   m_recentlyAttendedDay, m_recentlySpinDay, m_spinCount, m_eventPopupDay);
    AppendText(out, m_firstOpen);
    fmt::format_to(it, ",\"m_growPackDisplayTime\":{},\"m_tutorialLobby\":{},\"m_tutorialHero\":{}}}",
                   m_growPackDisplayTime, m_tutorialLobby, m_tutorialHero);
    return fmt::to_string(out);
}

Result<std::unique_ptr<Player>> Player::Parse(std::string_view json, bool strict)
{
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& error) {
        return Engine::Fail(ErrorKind::Damaged, std::string("Invalid player record: ") + error.what());
    }
    if (!root.is_object())
        return Engine::Fail(ErrorKind::Damaged, "Invalid player record: not a JSON object");

    // Built apart from s_instance, so a failure leaves the current record as it was. It starts
    // with the defaults from the class, which is what missing keys keep.
    auto record = std::make_unique<Player>();
    Player& p = *record;
    // Each field is set only once its whole value has been read, so that a refused key leaves its default.
    const auto readKey = [&p](const std::string& key, const Json& value) {
        // "m_candies", "m_rewarded", "m_questList" and "m_spinCount" are read by no rule and written empty.
        if (key == "m_gamePoints")
            p.m_gamePoints = ReadNumber<int>(value, key);
        else if (key == "m_badgePoints")
            p.m_badgePoints = ReadNumber<int>(value, key);
        else if (key == "m_clearBadges")
            p.m_clearBadges = ReadNumber<int>(value, key);
        else if (key == "m_piggySavingsAmount")
            p.m_piggySavingsAmount = ReadNumber<int>(value, key);
        else if (key == "m_piggyExpirationDate")
            p.m_piggyExpirationDate = ReadText(value, key);
        else if (key == "m_items")
            p.m_items = ReadInts(value, key);
        else if (key == "m_itemsUnlock")
            p.m_itemsUnlock = ReadBools(value, key);
        else if (key == "m_giftBoxOpen")
            p.m_giftBoxOpen = ReadNumber<int>(value, key);
        else if (key == "m_eventsUnlock")
            p.m_eventsUnlock = ReadBools(value, key);
        else if (key == "m_getFreeRecentlyDay")
            p.m_getFreeRecentlyDay = ReadNumber<int>(value, key);
        else if (key == "m_getFreeWatchCount")
            p.m_getFreeWatchCount = ReadNumber<int>(value, key);
        else if (key == "m_dqDayOfWeek")
            p.m_dqDayOfWeek = ReadNumber<int>(value, key);
        else if (key == "m_dqProgress")
            p.m_dqProgress = ReadNumber<int>(value, key);
        else if (key == "m_dqRewarded")
            p.m_dqRewarded = ReadBool(value, key);
        else if (key == "m_recentlyInviteDay")
            p.m_recentlyInviteDay = ReadNumber<int>(value, key);
        else if (key == "m_levelRecords") {
            std::vector<Level> records;
            for (const Json& entry : ReadArray(value, key)) {
                if (!entry.is_object())
                    Refuse(key, "holds an entry that is not a level record");
                Level level;
                // A missing member stays 0: {"m_level":12} becomes level 12 with result 0. A
                // member of the wrong type refuses the entire list, not just its entry.
                if (const auto found = entry.find("m_level"); found != entry.end())
                    level.m_level = ReadNumber<int>(*found, key);
                if (const auto found = entry.find("m_result"); found != entry.end())
                    level.m_result = ReadNumber<int>(*found, key);
                records.push_back(level);
            }
            p.m_levelRecords = std::move(records);
        } else if (key == "m_episodeRecords") {
            // A stored null is not an error; the optional stays unset until Initialize gives it an
            // empty list.
            if (!value.is_null())
                p.m_episodeRecords = ReadInts(value, key);
        } else if (key == "m_cumulativeScore")
            p.m_cumulativeScore = ReadNumber<unsigned int>(value, key);
        else if (key == "m_reviewComplted")
            p.m_reviewComplted = ReadBool(value, key);
        else if (key == "m_unlockedArcade")
            p.m_unlockedArcade = ReadBool(value, key);
        else if (key == "m_arcadeBestScore")
            p.m_arcadeBestScore = ReadNumber<int>(value, key);
        else if (key == "m_daysAttended")
            p.m_daysAttended = ReadNumber<int>(value, key);
        else if (key == "m_recentlyAttendedDay")
            p.m_recentlyAttendedDay = ReadNumber<int>(value, key);
        else if (key == "m_recentlySpinDay")
            p.m_recentlySpinDay = ReadNumber<int>(value, key);
        else if (key == "m_eventPopupDay")
            p.m_eventPopupDay = ReadNumber<int>(value, key);
        else if (key == "m_firstOpen")
            p.m_firstOpen = ReadText(value, key);
        else if (key == "m_growPackDisplayTime")
            p.m_growPackDisplayTime = ReadNumber<unsigned int>(value, key);
        else if (key == "m_tutorialLobby")
            p.m_tutorialLobby = ReadBool(value, key);
        else if (key == "m_tutorialHero")
            p.m_tutorialHero = ReadBool(value, key);
    };

    // The fields do not depend on one another, so the order in which the library hands out the
    // keys does not matter.
    for (const auto& [key, value] : root.items()) {
        try {
            readKey(key, value);
        } catch (const BadRecord& bad) {
            if (strict)
                return Engine::Fail(ErrorKind::Damaged, bad.message);
            // One damaged field must not cost the player the rest of their progress.
            Log::Error(bad.message + " - it keeps its default");
        }
    }
    return record;
}

} // namespace ZorvKel3
