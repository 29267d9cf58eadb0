/*
 * Loads the content settings from a JSON file into a ContentsSetting record, and the level list
 * from a second file that the first one names. ContentsSetting::Read parses the text and hands it
 * to a ContentsReader, which refuses unknown top-level keys, fills the uniform fields from tables
 * of key and member, and reads the remaining keys one by one. A set of Get overloads, chosen by
 * the type of the target, converts and checks each value while a path grows along for the error
 * text. The first bad value throws BadSettings, which Read turns into an error result, so the
 * caller gets a complete record or none.
 */
#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/platform/Files.h"
#include "engine/platform/Folders.h"
#include "framework/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <set>

namespace ZorvKel3 {

namespace {

using Json = nlohmann::json;

// Carries the finished error text from any depth of the reader up to ContentsSetting::Read, which
// catches it. It must not be thrown outside that call, because nothing else here catches it.
struct BadSettings {
    std::string message;
};

// Ties a JSON key to a member of ContentsSetting. The type T picks the Get overload, and with it
// the form that the JSON value must have. CheckKnownKeys walks the same tables, so one new row
// makes a key both known and read. The key text and the member are two separate entries, so a slip
// in one of them is not caught by the compiler as long as the types agree.
template <class T>
struct Field {
    const char* key;
    T ContentsSetting::*member;
};

// The fields that are read the same way, by their kind.
const Field<Sfx> SFX_FIELDS[] = {
    {"m_sfxIntroCharacterPop", &ContentsSetting::m_sfxIntroCharacterPop},
    {"m_sfxIntroTitleSpawn", &ContentsSetting::m_sfxIntroTitleSpawn},
    {"m_sfxIntroStartSpawn", &ContentsSetting::m_sfxIntroStartSpawn},
    {"m_sfxIntroStart", &ContentsSetting::m_sfxIntroStart},
    {"m_sfxIntroStartVoice", &ContentsSetting::m_sfxIntroStartVoice},
    {"m_sfxUIItemFlying", &ContentsSetting::m_sfxUIItemFlying},
    {"m_sfxUIItemCollect", &ContentsSetting::m_sfxUIItemCollect},
    {"m_sfxUICoinCollect", &ContentsSetting::m_sfxUICoinCollect},
    {"m_sfxUIRewardBoxDrop", &ContentsSetting::m_sfxUIRewardBoxDrop},
    {"m_sfxUIRewardBoxOpen", &ContentsSetting::m_sfxUIRewardBoxOpen},
    {"m_sfxUIRewardItemSpawn", &ContentsSetting::m_sfxUIRewardItemSpawn},
    {"m_sfxUISpinWheelStart", &ContentsSetting::m_sfxUISpinWheelStart},
    {"m_sfxUISpinWheelTick", &ContentsSetting::m_sfxUISpinWheelTick},
    {"m_sfxUIMapUnlock", &ContentsSetting::m_sfxUIMapUnlock},
    {"m_sfxUIMapMoving", &ContentsSetting::m_sfxUIMapMoving},
    {"m_sfxUILevelStart", &ContentsSetting::m_sfxUILevelStart},
    {"m_sfxUIPaused", &ContentsSetting::m_sfxUIPaused},
    {"m_sfxUIMissionFlying", &ContentsSetting::m_sfxUIMissionFlying},
    {"m_sfxUIMissionCollect", &ContentsSetting::m_sfxUIMissionCollect},
    {"m_sfxUIShuffle", &ContentsSetting::m_sfxUIShuffle},
    {"m_sfxUILevelClear", &ContentsSetting::m_sfxUILevelClear},
    {"m_sfxUILevelClearFirework", &ContentsSetting::m_sfxUILevelClearFirework},
    {"m_sfxUIResultFriendSpawn", &ContentsSetting::m_sfxUIResultFriendSpawn},
    {"m_sfxUILeveltClear", &ContentsSetting::m_sfxUILeveltClear},
    {"m_sfxBoardSwapBegin", &ContentsSetting::m_sfxBoardSwapBegin},
    {"m_sfxBoardSwapFailed", &ContentsSetting::m_sfxBoardSwapFailed},
    {"m_sfxBoardBonusSpawn", &ContentsSetting::m_sfxBoardBonusSpawn},
    {"m_sfxElementNBombBurst", &ContentsSetting::m_sfxElementNBombBurst},
    {"m_sfxElementDBombBurst", &ContentsSetting::m_sfxElementDBombBurst},
    {"m_sfxElementLBombBurst", &ContentsSetting::m_sfxElementLBombBurst},
    {"m_sfxElementRainbowActivate", &ContentsSetting::m_sfxElementRainbowActivate},
    {"m_sfxElementRainbowStartFire", &ContentsSetting::m_sfxElementRainbowStartFire},
    {"m_sfxElementRainbowFire", &ContentsSetting::m_sfxElementRainbowFire},
    {"m_sfxElementRainbowTargeted", &ContentsSetting::m_sfxElementRainbowTargeted},
    {"m_sfxElementJumperSpawn", &ContentsSetting::m_sfxElementJumperSpawn},
    {"m_sfxElementJumperJump", &ContentsSetting::m_sfxElementJumperJump},
    {"m_sfxJumperBurst", &ContentsSetting::m_sfxJumperBurst},
    {"m_sfxElementJumperDisappear", &ContentsSetting::m_sfxElementJumperDisappear},
    {"m_sfxElementTimbombCount", &ContentsSetting::m_sfxElementTimbombCount},
    {"m_sfxElementTimbombTimeout", &ContentsSetting::m_sfxElementTimbombTimeout},
    {"m_sfxElementTimbombExplode", &ContentsSetting::m_sfxElementTimbombExplode},
    {"m_sfxTimbombBurst", &ContentsSetting::m_sfxTimbombBurst},
    {"m_sfxElementObscuredBurst", &ContentsSetting::m_sfxElementObscuredBurst},
    {"m_sfxElementObstacleBurst", &ContentsSetting::m_sfxElementObstacleBurst},
    {"m_sfxElementCollectionFlying", &ContentsSetting::m_sfxElementCollectionFlying},
    {"m_sfxElementLayeredPeel", &ContentsSetting::m_sfxElementLayeredPeel},
    {"m_sfxElementLayeredBurst", &ContentsSetting::m_sfxElementLayeredBurst},
    {"m_sfxElementChangerAction", &ContentsSetting::m_sfxElementChangerAction},
    {"m_sfxElementPropBurst", &ContentsSetting::m_sfxElementPropBurst},
    {"m_sfxElementButterflyActivate", &ContentsSetting::m_sfxElementButterflyActivate},
    {"m_sfxElementButterflyBurst", &ContentsSetting::m_sfxElementButterflyBurst},
    {"m_sfxSlimerEat", &ContentsSetting::m_sfxSlimerEat},
    {"m_sfxSlimerFull", &ContentsSetting::m_sfxSlimerFull},
    {"m_sfxSlimerFocused", &ContentsSetting::m_sfxSlimerFocused},
    {"m_sfxSlimerThrow", &ContentsSetting::m_sfxSlimerThrow},
    {"m_sfxSlimerBurtst", &ContentsSetting::m_sfxSlimerBurtst},
    {"m_sfxKeyFlying", &ContentsSetting::m_sfxKeyFlying},
    {"m_sfxKeyUnlock", &ContentsSetting::m_sfxKeyUnlock},
    {"m_sfxKeyUnlockCompleted", &ContentsSetting::m_sfxKeyUnlockCompleted},
    {"m_sfxCombineLineBomb", &ContentsSetting::m_sfxCombineLineBomb},
    {"m_sfxCombineBomb", &ContentsSetting::m_sfxCombineBomb},
    {"m_sfxCombineButterfly", &ContentsSetting::m_sfxCombineButterfly},
    {"m_sfxCombineRainbow", &ContentsSetting::m_sfxCombineRainbow},
    {"m_sfxPropertyWaferBurst", &ContentsSetting::m_sfxPropertyWaferBurst},
    {"m_sfxPropertyCageBurst", &ContentsSetting::m_sfxPropertyCageBurst},
    {"m_sfxPropertyBreedingSpawn", &ContentsSetting::m_sfxPropertyBreedingSpawn},
    {"m_sfxPropertyBreedingBurst", &ContentsSetting::m_sfxPropertyBreedingBurst},
    {"m_sfxPropertyTowerBurst", &ContentsSetting::m_sfxPropertyTowerBurst},
    {"m_sfxPropertyIceBurst", &ContentsSetting::m_sfxPropertyIceBurst},
    {"m_sfxPropertyCrackerBurst", &ContentsSetting::m_sfxPropertyCrackerBurst},
    {"m_sfxPropertyExplosionHit", &ContentsSetting::m_sfxPropertyExplosionHit},
    {"m_sfxPropertyExplosionReady", &ContentsSetting::m_sfxPropertyExplosionReady},
    {"m_sfxPropertyExplosionActivate", &ContentsSetting::m_sfxPropertyExplosionActivate},
    {"m_sfxPropertyExplosionBurst", &ContentsSetting::m_sfxPropertyExplosionBurst},
    {"m_sfxPropertyMovingAction", &ContentsSetting::m_sfxPropertyMovingAction},
    {"m_sfxItemSingleBursterReady", &ContentsSetting::m_sfxItemSingleBursterReady},
    {"m_sfxItemSingleBurster", &ContentsSetting::m_sfxItemSingleBurster},
    {"m_sfxItemVerLineBursterReady", &ContentsSetting::m_sfxItemVerLineBursterReady},
    {"m_sfxItemVerLineBurster", &ContentsSetting::m_sfxItemVerLineBurster},
    {"m_sfxItemHorLineBursterReady", &ContentsSetting::m_sfxItemHorLineBursterReady},
    {"m_sfxItemHorLineBurster", &ContentsSetting::m_sfxItemHorLineBurster},
    {"m_sfxItemMovesSpawn", &ContentsSetting::m_sfxItemMovesSpawn},
    {"m_sfxItemBoosterSpawn", &ContentsSetting::m_sfxItemBoosterSpawn},
    {"m_voiceReady", &ContentsSetting::m_voiceReady},
    {"m_voiceGo", &ContentsSetting::m_voiceGo},
    {"m_voiceLevelClear", &ContentsSetting::m_voiceLevelClear},
    {"m_voiceResult", &ContentsSetting::m_voiceResult},
    {"m_voiceCombineLineBomb", &ContentsSetting::m_voiceCombineLineBomb},
    {"m_voiceCombineBomb", &ContentsSetting::m_voiceCombineBomb},
    {"m_voiceCombineButterfly", &ContentsSetting::m_voiceCombineButterfly},
    {"m_voiceCombineRainbow", &ContentsSetting::m_voiceCombineRainbow},
    {"m_voiceRainbowActivate", &ContentsSetting::m_voiceRainbowActivate},
    {"m_voiceLevelFailed", &ContentsSetting::m_voiceLevelFailed},
    {"m_voiceRankingUp", &ContentsSetting::m_voiceRankingUp},
    {"m_sfxIntruderAppear", &ContentsSetting::m_sfxIntruderAppear},
    {"m_sfxIntruderFire", &ContentsSetting::m_sfxIntruderFire},
    {"m_sfxIntruderDie", &ContentsSetting::m_sfxIntruderDie},
};

// Each value is a JSON list of sound objects. The list in the file replaces the member as a whole;
// it is not added to what the member held before.
const Field<std::vector<Sfx>> SFX_LIST_FIELDS[] = {
    {"m_sfxUIComboClips", &ContentsSetting::m_sfxUIComboClips},
    {"m_sfxUIBadgeSpawn", &ContentsSetting::m_sfxUIBadgeSpawn},
    {"m_sfxBoardComboClips", &ContentsSetting::m_sfxBoardComboClips},
    {"m_sfxElementLandingClips", &ContentsSetting::m_sfxElementLandingClips},
    {"m_voiceComboClips", &ContentsSetting::m_voiceComboClips},
    {"m_sfxIntruderHit", &ContentsSetting::m_sfxIntruderHit},
    {"m_sfxIntruderAttack", &ContentsSetting::m_sfxIntruderAttack},
};

// Each value is a bare template name that must resolve at load. An empty text is accepted and
// leaves the link unset.
const Field<PrefabLink> PREFAB_FIELDS[] = {
    {"m_coinPrefab", &ContentsSetting::m_coinPrefab},
    {"m_fxCoinFlyingPrefab", &ContentsSetting::m_fxCoinFlyingPrefab},
    {"m_fxCommonBombBurstPrefab", &ContentsSetting::m_fxCommonBombBurstPrefab},
    {"m_fxHLineBombBurstPrefab", &ContentsSetting::m_fxHLineBombBurstPrefab},
    {"m_fxVLineBombBurstPrefab", &ContentsSetting::m_fxVLineBombBurstPrefab},
    {"m_fxRainbowProjectilePrefab", &ContentsSetting::m_fxRainbowProjectilePrefab},
    {"m_fxRainbowBurstPrefab", &ContentsSetting::m_fxRainbowBurstPrefab},
    {"m_fxTimebombExplosionPrefab", &ContentsSetting::m_fxTimebombExplosionPrefab},
    {"m_fxButterflyPrefab", &ContentsSetting::m_fxButterflyPrefab},
    {"m_fxIntruderHitPrefab", &ContentsSetting::m_fxIntruderHitPrefab},
    {"m_fxExplosionPropertyPrefab", &ContentsSetting::m_fxExplosionPropertyPrefab},
    {"m_fxItemUsingActivate", &ContentsSetting::m_fxItemUsingActivate},
    {"m_fxItemUsingBurst", &ContentsSetting::m_fxItemUsingBurst},
    {"m_fxBonusProjectilePrefab", &ContentsSetting::m_fxBonusProjectilePrefab},
    {"m_fxLevelClearConfettiPrefab", &ContentsSetting::m_fxLevelClearConfettiPrefab},
};

// Unlike the sound fields above, these are plain clip names and not objects with a volume.
const Field<ClipLink> CLIP_FIELDS[] = {
    {"m_audioIntroBGMClip", &ContentsSetting::m_audioIntroBGMClip},
    {"m_audioLobbyBGMClip", &ContentsSetting::m_audioLobbyBGMClip},
    {"m_audioIntruderBGMClip", &ContentsSetting::m_audioIntruderBGMClip},
    {"m_audioContinueBridgeClip", &ContentsSetting::m_audioContinueBridgeClip},
    {"m_audioLevelClearBridgeClip", &ContentsSetting::m_audioLevelClearBridgeClip},
    {"m_audioLevelFaileBridgedClip", &ContentsSetting::m_audioLevelFaileBridgedClip},
    {"m_audioArcadeFinishBridgedClip", &ContentsSetting::m_audioArcadeFinishBridgedClip},
};

// These values must be JSON integers: 3 is accepted, 3.0 is not.
const Field<int> INT_FIELDS[] = {
    {"m_arcadeLevel", &ContentsSetting::m_arcadeLevel},
    {"m_freeContinueLevel", &ContentsSetting::m_freeContinueLevel},
    {"m_continueDefCost", &ContentsSetting::m_continueDefCost},
    {"m_continueIncCost", &ContentsSetting::m_continueIncCost},
    {"m_continueFreeCount", &ContentsSetting::m_continueFreeCount},
    {"m_continuePaidCount", &ContentsSetting::m_continuePaidCount},
    {"m_spinWheelCost", &ContentsSetting::m_spinWheelCost},
    {"m_getFreeLevel", &ContentsSetting::m_getFreeLevel},
    {"m_randomBursterLevel", &ContentsSetting::m_randomBursterLevel},
    {"m_inviteRewardCoins", &ContentsSetting::m_inviteRewardCoins},
    {"m_beginnerLevel", &ContentsSetting::m_beginnerLevel},
    {"m_piggyEarnedInPlay", &ContentsSetting::m_piggyEarnedInPlay},
    {"m_piggyBankMin", &ContentsSetting::m_piggyBankMin},
    {"m_piggyBankMax", &ContentsSetting::m_piggyBankMax},
    {"m_adsInterstitialInterval", &ContentsSetting::m_adsInterstitialInterval},
    {"m_adsInterstitialLevel", &ContentsSetting::m_adsInterstitialLevel},
};

// Whole numbers are accepted here too, so 2 and 2.0 give the same value.
const Field<float> FLOAT_FIELDS[] = {
    {"m_hintDisplayTime", &ContentsSetting::m_hintDisplayTime},
    {"m_dropDirDisplayTime", &ContentsSetting::m_dropDirDisplayTime},
    {"m_elementInitSpeed", &ContentsSetting::m_elementInitSpeed},
    {"m_elementDropSpeed", &ContentsSetting::m_elementDropSpeed},
    {"m_elementMaxDropSpeed", &ContentsSetting::m_elementMaxDropSpeed},
};

const Field<SpriteLink> SPRITE_FIELDS[] = {
    {"m_gamePointsSprite", &ContentsSetting::m_gamePointsSprite},
    {"m_movesSprite", &ContentsSetting::m_movesSprite},
};

// Each value is an object with a text for each platform; either one may be left out and then keeps
// its default.
const Field<Unit> UNIT_FIELDS[] = {
    {"m_adsUnitInterstirial", &ContentsSetting::m_adsUnitInterstirial},
    {"m_adsUnitRewarded", &ContentsSetting::m_adsUnitRewarded},
    {"m_adsUnitNative", &ContentsSetting::m_adsUnitNative},
    {"m_adsUnitBanner", &ContentsSetting::m_adsUnitBanner},
    {"m_adsUnitMiddle", &ContentsSetting::m_adsUnitMiddle},
    {"m_adsUnitOpen", &ContentsSetting::m_adsUnitOpen},
};

// Each value must be a list of exactly six names. A name may be empty, but its place must be
// there, because the position is the index in the array.
const Field<std::array<PrefabLink, 6>> COLOUR_PREFAB_FIELDS[] = {
    {"m_fxBombNormalBurstPrefabs", &ContentsSetting::m_fxBombNormalBurstPrefabs},
    {"m_fxBombDoubleBurstPrefabs", &ContentsSetting::m_fxBombDoubleBurstPrefabs},
    {"m_fxButterflyBurstPrefabs", &ContentsSetting::m_fxButterflyBurstPrefabs},
};

// The keys read by hand below.
const char* const OTHER_KEYS[] = {
    "m_audioPlayBGMClips", "m_namedSfxes",         "m_cameraSettings",     "m_levelManager",
    "m_arcadeEnable",      "m_slotInfos",          "m_itemList",           "m_eventLevels",
    "m_eventIcons",        "m_dailyRewards",       "m_spinWheelRewards",   "m_episodeClearRewards",
    "m_supplies",          "m_getFreeItemRewards", "m_getFreeCoinRewards", "m_beginnerProduct",
    "m_iapProducts",       "m_piggyBankProduct",   "m_advertisingReward",  "m_elementInfos",
    "m_elementColors",     "m_commonTextColor",    "m_textColors",         "m_warpColors",
    "m_fallingCurve",      "m_missionKindSprites", "m_dailyQuests",
};

} // namespace

// Reads the settings file into a record, with the path of each value for its error.
class ContentsReader {
public:
    // Keeps a reference to the record, which must outlive the reader. The file name is used for
    // messages and is never opened from here.
    ContentsReader(std::string file, ContentsSetting& into) : m_file(std::move(file)), m_into(into) {}

    void ReadAll(const Json& json, const std::filesystem::path& folder);

private:
    // Does not return, so the checks below need no return or else after it, and the code that
    // follows may rely on the tested condition. A bad type in the third slot entry reads like:
    // Invalid content settings - name.json: "m_slotInfos[2].m_type": and then the reason.
    [[noreturn]] void Fail(const std::string& path, std::string_view what) const
    {
        throw BadSettings{fmt::format("Invalid content settings - {}: \"{}\": {}", m_file, path, what)};
    }

    // Together with At it builds the path of a nested value: At("m_dailyRewards", 3) gives
    // "m_dailyRewards[3]", and Join with "m_reward1" makes that "m_dailyRewards[3].m_reward1".
    static std::string Join(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
    static std::string At(const std::string& path, size_t index) { return fmt::format("{}[{}]", path, index); }

    // Must come before any Read on the value, since Read looks for a key in it. The value is
    // returned unchanged, so the check can stand inside an expression.
    const Json& Object(const Json& value, const std::string& path) const
    {
        if (!value.is_object())
            Fail(path, "is not an object");
        return value;
    }
    const Json& Array(const Json& value, const std::string& path) const
    {
        if (!value.is_array())
            Fail(path, "is not a list");
        return value;
    }
    // Tests that the value is a list before its length is compared, because other JSON values have
    // a size as well: an object with six members would otherwise pass for six entries.
    const Json& FixedArray(const Json& value, const std::string& path, size_t size) const
    {
        Array(value, path);
        if (value.size() != size)
            Fail(path, fmt::format("has {} entries, not {}", value.size(), size));
        return value;
    }

    // Reads the value of `key` into `out` when the object has it.
    template <class T>
    void Read(const Json& object, std::string_view key, const std::string& path, T& out) const
    {
        // A missing key is no error and leaves `out` as it was, normally at the default of its
        // type. A key that is present with the value null is not missing: it goes to Get and fails
        // there on its type. Callers that need a value must test for it afterwards, as the
        // overloads for NamedSfx and IAPProduct do. At the top level the path is empty, so the key
        // alone becomes the path, without a leading dot.
        if (const auto found = object.find(key); found != object.end())
            Get(*found, path.empty() ? std::string(key) : Join(path, key), out);
    }

    void Get(const Json& value, const std::string& path, int& out) const
    {
        // The range is tested in the wider type before the value is narrowed, so 3000000000 is
        // refused instead of turning into another number. The integer test stands first and also
        // keeps out 1.5 and texts such as "5".
        if (!value.is_number_integer() || value.get<long long>() < INT32_MIN || value.get<long long>() > INT32_MAX)
            Fail(path, fmt::format("{} is not a whole number", value.dump()));
        out = value.get<int>();
    }
    void Get(const Json& value, const std::string& path, float& out) const
    {
        // Any JSON number will do, whole or not, but a number written as a text is refused.
        if (!value.is_number())
            Fail(path, fmt::format("{} is not a number", value.dump()));
        out = value.get<float>();
    }
    void Get(const Json& value, const std::string& path, double& out) const
    {
        if (!value.is_number())
            Fail(path, fmt::format("{} is not a number", value.dump()));
        out = value.get<double>();
    }
    void Get(const Json& value, const std::string& path, bool& out) const
    {
        // Numbers are not taken as truth values: 0 and 1 fail here.
        if (!value.is_boolean())
            Fail(path, fmt::format("{} is not true or false", value.dump()));
        out = value.get<bool>();
    }
    void Get(const Json& value, const std::string& path, std::string& out) const
    {
        if (!value.is_string())
            Fail(path, fmt::format("{} is not a text", value.dump()));
        out = value.get<std::string>();
    }
    // "#rrggbb" or "#rrggbbaa".
    void Get(const Json& value, const std::string& path, Color& out) const
    {
        std::string text;
        Get(value, path, text);
        // The fourth part starts at 255, so a colour given without its last pair is fully opaque.
        unsigned parts[4] = {0, 0, 0, 255};
        // The length is tested first, so text[0] exists when it is read. The search for other
        // characters starts after the '#', and because it lets hex digits alone pass, std::stoul
        // below can neither fail nor stop half way.
        const bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                           text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!valid)
            Fail(path, fmt::format("\"{}\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"", text));
        // Takes two digits at a time from position 1. For "#ff8000" the loop runs for i = 0, 1 and
        // 2 and gives 255, 128 and 0, which become 1.0, about 0.502 and 0.0, with alpha 1.0. A
        // text of nine characters adds a fourth round that overwrites the 255.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i)
            parts[i] = static_cast<unsigned>(std::stoul(text.substr(1 + i * 2, 2), nullptr, 16));
        out = Color{parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    }

    // Shared by the three link kinds, which differ in their lookup and in the word used for the
    // message. Both the name and the asset are stored, so the link can still tell what it was
    // called in the file.
    template <class T, class Lookup>
    void Resolve(const Json& value, const std::string& path, AssetLink<T>& out, const Lookup& lookup,
                 std::string_view kind) const
    {
        Get(value, path, out.name);
        // Cleared before the early return, so that an empty name cannot leave an asset from an
        // earlier value behind it.
        out.asset = nullptr;
        if (out.name.empty())
            return;
        // An empty std::function would throw when called, so a lookup that has not been put in
        // place counts as finding nothing. The lookups must therefore be set before the settings
        // are read, or the first name that is not empty fails.
        out.asset = lookup ? lookup(out.name) : nullptr;
        if (!out.asset)
            Fail(path, fmt::format("no {} is named \"{}\"", kind, out.name));
    }
    void Get(const Json& value, const std::string& path, SpriteLink& out) const
    {
        Resolve(value, path, out, AssetLookups::Current().sprite, "sprite");
    }
    void Get(const Json& value, const std::string& path, ClipLink& out) const
    {
        Resolve(value, path, out, AssetLookups::Current().clip, "sound clip");
    }
    // For members that hold the bare clip pointer. It goes through a temporary link to get the
    // same lookup and error, and keeps the asset but not the name. An empty text gives a null
    // pointer.
    void Get(const Json& value, const std::string& path, const Engine::AudioClip*& out) const
    {
        ClipLink link;
        Get(value, path, link);
        out = link.Get();
    }
    void Get(const Json& value, const std::string& path, PrefabLink& out) const
    {
        Resolve(value, path, out, AssetLookups::Current().prefab, "template");
    }

    // Takes every enumeration by the name of its value. The constraint keeps this template away
    // from types that are no enumeration, so that they reach their own overloads.
    template <Engine::Enumeration E>
    void Get(const Json& value, const std::string& path, E& out) const
    {
        std::string name;
        Get(value, path, name);
        const std::optional<E> parsed = Engine::ParseEnum<E>(name);
        // Names with a leading underscore, such as _Max, are bounds of an enumeration and not
        // kinds, so the file may not use them even where they parse.
        if (!parsed || name.starts_with("_"))
            Fail(path, fmt::format("\"{}\" is not a kind of its list", name));
        out = *parsed;
    }

    // All three keys are optional; an empty object is a valid sound and keeps the defaults of the
    // type.
    void Get(const Json& value, const std::string& path, Sfx& out) const
    {
        Object(value, path);
        Read(value, "m_volume", path, out.m_volume);
        Read(value, "m_overrapTime", path, out.m_overrapTime);
        Read(value, "m_audipClip", path, out.m_audipClip);
    }
    void Get(const Json& value, const std::string& path, NamedSfx& out) const
    {
        // The cast picks the overload for the base part. Without it the call would choose this
        // same overload again and never end.
        Get(value, path, static_cast<Sfx&>(out));
        Read(value, "m_name", path, out.m_name);
        // A sound in this list needs a name, so both a missing and an empty one are refused. The
        // test has to follow the Read, which itself accepts a missing key.
        if (out.m_name.empty())
            Fail(path, "has no \"m_name\"");
    }
    void Get(const Json& value, const std::string& path, Unit& out) const
    {
        Object(value, path);
        Read(value, "m_android", path, out.m_android);
        Read(value, "m_ios", path, out.m_ios);
    }
    void Get(const Json& value, const std::string& path, Reward& out) const
    {
        Object(value, path);
        // The type is read as a text that starts as "None", so a reward without m_type is treated
        // as if it said "None". The record is written only after the name has parsed.
        std::string type = "None";
        Read(value, "m_type", path, type);
        const std::optional<RewardType> parsed = Engine::ParseEnum<RewardType>(type);
        if (!parsed || *parsed == RewardType::_Max)
            Fail(Join(path, "m_type"), fmt::format("\"{}\" is not a RewardType", type));
        out.m_type = *parsed;
        Read(value, "m_value", path, out.m_value);
        Read(value, "m_count", path, out.m_count);
        // The player rules read an item's name exactly, so the design data must spell it so.
        if (out.m_type == RewardType::Item) {
            // The second comparison is stricter than parsing: the name of the parsed value must
            // match the text letter for letter. It runs after m_value has been read and applies to
            // item rewards alone; for other types m_value is stored without a check.
            const std::optional<ItemType> item = Engine::ParseEnum<ItemType>(out.m_value);
            if (!item || *item == ItemType::None || *item == ItemType::_Max || EnumName(*item) != out.m_value)
                Fail(Join(path, "m_value"), fmt::format("\"{}\" is not an ItemType", out.m_value));
        }
    }
    void Get(const Json& value, const std::string& path, RandomReward& out) const
    {
        // Reads the shared reward keys and their checks through the base overload, then adds the
        // percentage from the same object. No sum over the list is tested here.
        Get(value, path, static_cast<Reward&>(out));
        Read(value, "m_percentage", path, out.m_percentage);
    }
    void Get(const Json& value, const std::string& path, DailyReward& out) const
    {
        Object(value, path);
        Read(value, "m_day", path, out.m_day);
        // Each reward is an object of its own and passes through the full reward check, with its
        // key added to the path. One that is left out keeps its default.
        Read(value, "m_reward1", path, out.m_reward1);
        Read(value, "m_reward2", path, out.m_reward2);
        Read(value, "m_reward3", path, out.m_reward3);
    }
    void Get(const Json& value, const std::string& path, DailyQuest& out) const
    {
        Object(value, path);
        Read(value, "m_name", path, out.m_name);
        Read(value, "m_desc", path, out.m_desc);
        Read(value, "m_icon", path, out.m_icon);
        Read(value, "m_reward", path, out.m_reward);
        Read(value, "m_goalAmount", path, out.m_goalAmount);
        Read(value, "m_type", path, out.m_type);
    }
    // The keys are all optional here, so an item without a type or a price loads with the defaults
    // of the struct. The sprite, if named, must resolve.
    void Get(const Json& value, const std::string& path, ItemDef& out) const
    {
        Object(value, path);
        Read(value, "m_type", path, out.m_type);
        Read(value, "m_sprite", path, out.m_sprite);
        Read(value, "m_nameTag", path, out.m_nameTag);
        Read(value, "m_descTag", path, out.m_descTag);
        Read(value, "m_price", path, out.m_price);
        Read(value, "m_packPrice", path, out.m_packPrice);
        Read(value, "m_requiredLevel", path, out.m_requiredLevel);
    }
    void Get(const Json& value, const std::string& path, IAPProduct& out) const
    {
        Object(value, path);
        Read(value, "m_id", path, out.m_id);
        Read(value, "m_nameTag", path, out.m_nameTag);
        Read(value, "m_price", path, out.m_price);
        Read(value, "m_isOnlyOneChance", path, out.m_isOnlyOneChance);
        Read(value, "m_isRecommended", path, out.m_isRecommended);
        Read(value, "m_bonusTag", path, out.m_bonusTag);
        // A list of rewards, each checked like any other reward, so a wrong item name inside a
        // product stops the load as well.
        Read(value, "m_rewards", path, out.m_rewards);
        Read(value, "m_androidProductId", path, out.m_androidProductId);
        Read(value, "m_iosProductId", path, out.m_iosProductId);
        Read(value, "m_consumable", path, out.m_consumable);
        // The id is what m_beginnerProduct and m_piggyBankProduct refer to in ReadAll, so a
        // product without one is refused. That two products share an id is not tested.
        if (out.m_id.empty())
            Fail(path, "has no \"m_id\"");
    }
    void Get(const Json& value, const std::string& path, ContentsSetting::CameraSetting& out) const
    {
        Object(value, path);
        Read(value, "m_name", path, out.m_name);
        Read(value, "m_ratio", path, out.m_ratio);
        Read(value, "m_offsetDefault", path, out.m_offsetDefault);
        Read(value, "m_offsetBanner", path, out.m_offsetBanner);
        Read(value, "m_orthoSize", path, out.m_orthoSize);
    }
    void Get(const Json& value, const std::string& path, ContentsSetting::SlotInfo& out) const
    {
        Object(value, path);
        Read(value, "m_type", path, out.m_type);
        Read(value, "m_prefab", path, out.m_prefab);
    }
    void Get(const Json& value, const std::string& path, ContentsSetting::ElementInfo& out) const
    {
        Object(value, path);
        Read(value, "m_type", path, out.m_type);
        Read(value, "m_prefab", path, out.m_prefab);
    }
    // Keys of a time, a value and two tangents.
    void Get(const Json& value, const std::string& path, Engine::Curve& out) const
    {
        // The order of the entries matters, because the times must rise strictly. Times 0, 0.5,
        // 0.5 fail at entry [2]; a single key or an empty list passes.
        Array(value, path);
        std::vector<Engine::Curve::Key> keys;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string keyPath = At(path, i);
            const Json& entry = Object(value[i], keyPath);
            Engine::Curve::Key key;
            Read(entry, "time", keyPath, key.time);
            Read(entry, "value", keyPath, key.value);
            Read(entry, "inTangent", keyPath, key.inTangent);
            Read(entry, "outTangent", keyPath, key.outTangent);
            // The first key has nothing to be compared with, so the empty test must come before
            // back(), which is undefined on an empty vector. The comparison also catches a key
            // without "time" when its default is not later than the key before it.
            if (!keys.empty() && key.time <= keys.back().time)
                Fail(keyPath, "its time is not after the key before it");
            keys.push_back(key);
        }
        // The curve is replaced at the end, after all keys have passed.
        out = Engine::Curve(std::move(keys));
    }

    // Reads a list of any type that has a Get overload, lists of lists included, since the inner
    // call is resolved again for the type of the element.
    template <class T>
    void Get(const Json& value, const std::string& path, std::vector<T>& out) const
    {
        Array(value, path);
        // Fills the list with fresh values first, so that a key missing from an entry gives the
        // default of its type and not something an earlier list held at that index. An empty JSON
        // list empties the member.
        out.assign(value.size(), T());
        for (size_t i = 0; i < value.size(); ++i)
            Get(value[i], At(path, i), out[i]);
    }
    // The length is fixed by the type, so too few entries are an error as much as too many. The
    // elements are filled in place, and an object entry with missing keys keeps what the array
    // held there.
    template <class T, size_t N>
    void Get(const Json& value, const std::string& path, std::array<T, N>& out) const
    {
        FixedArray(value, path, N);
        for (size_t i = 0; i < N; ++i)
            Get(value[i], At(path, i), out[i]);
    }

    // Takes the table by reference to an array, so its length N is deduced and no count has to be
    // kept in step with the rows. The empty path marks the top level of the file.
    template <class T, size_t N>
    void ReadFields(const Json& json, const Field<T> (&fields)[N])
    {
        for (const Field<T>& field : fields)
            Read(json, field.key, "", m_into.*field.member);
    }

    // The same reading for a key that has no table. Its name must also stand in OTHER_KEYS, or
    // CheckKnownKeys refuses the file before this is reached.
    template <class T>
    void ReadKey(const Json& json, const char* key, T& out)
    {
        Read(json, key, "", out);
    }

    void CheckKnownKeys(const Json& json) const;

    std::string m_file;
    ContentsSetting& m_into;
};

// Refuses a file that has a top-level key nobody reads, so that a misspelt name is reported
// instead of silently leaving the default in place. Keys inside nested objects are not checked: an
// extra key in a reward is ignored.
void ContentsReader::CheckKnownKeys(const Json& json) const
{
    // The set holds views and not copies. That is fine because the keys are string literals, which
    // live as long as the program.
    std::set<std::string_view> known(std::begin(OTHER_KEYS), std::end(OTHER_KEYS));
    const auto add = [&](const auto& fields) {
        for (const auto& field : fields)
            known.insert(field.key);
    };
    // Each table that ReadAll reads must be added here too. A table left out would make the reader
    // refuse its own keys.
    add(SFX_FIELDS);
    add(SFX_LIST_FIELDS);
    add(PREFAB_FIELDS);
    add(CLIP_FIELDS);
    add(INT_FIELDS);
    add(FLOAT_FIELDS);
    add(SPRITE_FIELDS);
    add(UNIT_FIELDS);
    add(COLOUR_PREFAB_FIELDS);
    for (const auto& [key, value] : json.items()) {
        if (!known.contains(key))
            Fail(key, "is not a content setting");
    }
}

// Runs in a fixed order: the form of the file, its keys, the values, the references between values
// and at last the level list. The first failure throws and leaves the record partly filled, so a
// caller must not use it after that.
void ContentsReader::ReadAll(const Json& json, const std::filesystem::path& folder)
{
    Object(json, "(file)");
    // Has to follow the object test, because it walks the members, and comes before any value is
    // read, so a wrong key is reported ahead of a wrong value.
    CheckKnownKeys(json);

    // The tables do not depend on each other, so their order here decides just which error is seen
    // first when there are several.
    ReadFields(json, SFX_FIELDS);
    ReadFields(json, SFX_LIST_FIELDS);
    ReadFields(json, PREFAB_FIELDS);
    ReadFields(json, CLIP_FIELDS);
    ReadFields(json, INT_FIELDS);
    ReadFields(json, FLOAT_FIELDS);
    ReadFields(json, SPRITE_FIELDS);
    ReadFields(json, UNIT_FIELDS);
    ReadFields(json, COLOUR_PREFAB_FIELDS);

    ContentsSetting& c = m_into;
    ReadKey(json, "m_audioPlayBGMClips", c.m_audioPlayBGMClips);
    ReadKey(json, "m_namedSfxes", c.m_namedSfxes);
    ReadKey(json, "m_cameraSettings", c.m_cameraSettings);
    // From here on the keys have types that occur once or twice, so each is named instead of
    // having a table. The type of the member still selects the Get overload.
    ReadKey(json, "m_arcadeEnable", c.m_arcadeEnable);
    ReadKey(json, "m_slotInfos", c.m_slotInfos);
    ReadKey(json, "m_itemList", c.m_itemList);
    ReadKey(json, "m_eventLevels", c.m_eventLevels);
    ReadKey(json, "m_eventIcons", c.m_eventIcons);
    ReadKey(json, "m_dailyRewards", c.m_dailyRewards);
    ReadKey(json, "m_spinWheelRewards", c.m_spinWheelRewards);
    ReadKey(json, "m_episodeClearRewards", c.m_episodeClearRewards);
    ReadKey(json, "m_supplies", c.m_supplies);
    ReadKey(json, "m_getFreeItemRewards", c.m_getFreeItemRewards);
    ReadKey(json, "m_getFreeCoinRewards", c.m_getFreeCoinRewards);
    ReadKey(json, "m_beginnerProduct", c.m_beginnerProduct);
    ReadKey(json, "m_iapProducts", c.m_iapProducts);
    ReadKey(json, "m_piggyBankProduct", c.m_piggyBankProduct);
    ReadKey(json, "m_advertisingReward", c.m_advertisingReward);
    ReadKey(json, "m_elementInfos", c.m_elementInfos);
    ReadKey(json, "m_elementColors", c.m_elementColors);
    ReadKey(json, "m_commonTextColor", c.m_commonTextColor);
    ReadKey(json, "m_textColors", c.m_textColors);
    ReadKey(json, "m_warpColors", c.m_warpColors);
    ReadKey(json, "m_fallingCurve", c.m_fallingCurve);
    ReadKey(json, "m_missionKindSprites", c.m_missionKindSprites);
    ReadKey(json, "m_dailyQuests", c.m_dailyQuests);

    // Both ids must name a listed product, so this has to wait until m_iapProducts has been read.
    // An empty id means that no product is set and passes. With products "a" and "b", the id "b"
    // is fine, while "c" fails under the key that holds it. If the product list is empty, any id
    // that is set fails.
    for (const auto& [key, id] : {std::pair{"m_beginnerProduct", &c.m_beginnerProduct},
                                  std::pair{"m_piggyBankProduct", &c.m_piggyBankProduct}}) {
        const bool listed = id->empty() || std::any_of(c.m_iapProducts.begin(), c.m_iapProducts.end(),
                                                       [&](const IAPProduct& product) { return product.m_id == *id; });
        if (!listed)
            Fail(key, fmt::format("\"{}\" is not a product of \"m_iapProducts\"", *id));
    }

    // The level list is a file of its own beside this one.
    std::string levelFile;
    // The value of this key is a file name, so it goes into a local text and not into the member
    // of the same name. A missing or empty name ends the reading without an error and leaves the
    // level list at its default. Because of that return, checks added below this point are skipped
    // for files that name no level list.
    ReadKey(json, "m_levelManager", levelFile);
    if (levelFile.empty())
        return;
    // The name is taken relative to the folder of the settings file and not to the working
    // directory.
    const std::filesystem::path levelPath = folder / levelFile;
    const Result<std::string> text = Files::ReadText(levelPath);
    // The failure is reported under the key, so the message names the settings file and the entry
    // that led to the other file.
    if (!text)
        Fail("m_levelManager", text.Error().message);
    Json levels;
    // Caught here and not left to ContentsSetting::Read, whose handler for the same exception
    // would blame the settings file for a mistake in the level file.
    try {
        levels = Json::parse(*text);
    } catch (const Json::parse_error& error) {
        Fail("m_levelManager", fmt::format("{} is not valid JSON: {}", levelFile, error.what()));
    }
    const Result<void> read = LevelManager::Read(c.m_levelManager, levels, levelFile);
    // The message is passed on as it stands, without the prefix and path that Fail would add; the
    // reader of the levels was given the file name for its own messages.
    if (!read)
        throw BadSettings{read.Error().message};
}

// The entry point: no BadSettings or JSON parse error leaves it as an exception. The asset lookups
// have to be in place before the call, since names are resolved while reading.
Result<std::unique_ptr<ContentsSetting>> ContentsSetting::Read(const std::filesystem::path& file)
{
    const Result<std::string> text = Files::ReadText(file);
    // Keeps the kind of the file error, so a caller can tell a file that could not be read from
    // one with bad content, which is reported as Damaged below.
    if (!text)
        return Engine::Fail(text.Kind(), "Invalid content settings - " + text.Error().message);
    // The record is built on the side and handed out at the very end. On each error path the
    // pointer goes out of scope and the half-filled record is freed with it.
    auto contents = std::make_unique<ContentsSetting>();
    try {
        const Json json = Json::parse(*text);
        // The reader gets the bare file name for its messages and the parent folder for finding
        // the level file. It is a temporary that ends with this line, while the record it filled
        // lives on.
        ContentsReader(file.filename().string(), *contents).ReadAll(json, file.parent_path());
    } catch (const Json::parse_error& error) {
        return Engine::Fail(ErrorKind::Damaged, fmt::format("Invalid content settings - {}: not valid JSON: {}",
                                                            file.filename().string(), error.what()));
    } catch (const BadSettings& bad) {
        // The message already holds the prefix, the file and the path of the value, so nothing is
        // added. Errors from the level list arrive here too and are given the same kind.
        return Engine::Fail(ErrorKind::Damaged, bad.message);
    }
    return contents;
}

} // namespace ZorvKel3
