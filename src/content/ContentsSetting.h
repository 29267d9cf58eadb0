#pragma once

// The content settings: the one record of design data that every part of the game reads. It names the music and
// sound effects, the templates of every piece and cell property kind, the camera framing per screen shape, the
// items, the economy (continue and spin costs, the piggy bank, gifts, rewards, unlock levels), advertisement pacing
// and units, colours, drop speeds, mission icons, the seven daily quests and the shared effect templates. It is read
// from the settings files with the level list, and never changes afterwards apart from three rotating sound indices.

#include "content/AssetLink.h"
#include "content/LevelManager.h"
#include "content/Products.h"
#include "content/Rewards.h"
#include "content/ZorvKel3.h"
#include "engine/core/Math.h"
#include "engine/platform/Result.h"
#include "engine/tween/Curve.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZorvKel3 {

class Element;
class Property;

// What the settings hold of one sound effect; the sound manager plays it and keeps its last play time here.
struct SfxSetting {
    float m_volume = 1;
    float m_overrapTime = 0.1f;
    ClipLink m_audipClip;
    float m_latestPlayTime = 0;
};

struct NamedSfxSetting : SfxSetting {
    std::string m_name;
};

class ContentsSetting {
public:
    struct CameraSetting {
        std::string m_name;
        float m_ratio = 0;
        float m_offsetDefault = 0;
        float m_offsetBanner = 0;
        float m_orthoSize = 8;
    };
    struct SlotInfo {
        PropertyType m_type = PropertyType::None;
        PrefabLink m_prefab;
    };
    struct ElementInfo {
        ZorvKel3::Type m_type = ZorvKel3::Type::None;
        PrefabLink m_prefab;
    };
    // What the sound manager offers the settings: playing one effect and taking the named ones.
    struct SoundHooks {
        std::function<void(SfxSetting& sfx)> play;
        std::function<void(const std::vector<NamedSfxSetting>& named)> registerNamed;
    };

    static constexpr int PIGGY_BANK_EXPIRATION_DATE = 5;
    static constexpr int PIGGY_COIN_SPAWN_INTERVAL = 60;
    static constexpr int GET_FREE_MAX_COUNT = 3;
    static constexpr float PARTY_TIME_MAX_TIME_SCALE = 1.2f;
    static constexpr float PARTY_TIME_MAX_MUSIC_PITCH = 1.2f;
    static constexpr int MAX_DAILY_QUEST = 7;

    // The file names inside the resources' settings folder.
    static constexpr const char* CONTENTS_FILE = "settings/contents.json";

    // The last one constructed is the Instance.
    ContentsSetting();
    ~ContentsSetting();
    ContentsSetting(const ContentsSetting&) = delete;
    ContentsSetting& operator=(const ContentsSetting&) = delete;

    static ContentsSetting* Instance() { return s_instance; }
    static void SetInstance(ContentsSetting* instance) { s_instance = instance; }

    // Reads the settings file and the level list that it names (beside it), resolving every sprite, clip and
    // template name through AssetLookups. A wrong type or an unknown name fails, naming the file and the key.
    static Result<std::unique_ptr<ContentsSetting>> Read(const std::filesystem::path& file);
    // The game's own: the resources' settings, kept for the whole run and made the Instance; false after logging
    // the error.
    static bool LoadGameContents();

    static void SetSoundHooks(SoundHooks hooks) { s_sound = std::move(hooks); }

    void Initialize();

    const Engine::AudioClip* IntroBGMClip() const { return m_audioIntroBGMClip.Get(); }
    const Engine::AudioClip* LobbyBGMClip() const { return m_audioLobbyBGMClip.Get(); }
    const Engine::AudioClip* GetPlayBGMClip(int level, bool isIntruder) const;
    const Engine::AudioClip* LevelContinueAudioClip() const { return m_audioContinueBridgeClip.Get(); }
    const Engine::AudioClip* LevelClearAudioClip() const { return m_audioLevelClearBridgeClip.Get(); }
    const Engine::AudioClip* LevelFailedAudioClip() const { return m_audioLevelFaileBridgedClip.Get(); }
    const Engine::AudioClip* ArcadeFinishAudioClip() const { return m_audioArcadeFinishBridgedClip.Get(); }

    SfxSetting* GetComboUIFx(int combo);
    SfxSetting* GetComboDropSfx(int combo);
    SfxSetting* GetComboVoice(int combo);
    SfxSetting* ElementLandingClip();
    SfxSetting* IntruderHitSfx();
    SfxSetting* IntruderAttackSfx();
    void PlayCombineSfx(ZorvKel3::Type type);

    // The setting of the smallest ratio that is at least the screen's width over its height, as the list is
    // ordered from its end; none when none qualifies.
    const CameraSetting* GetClosestCameraSetting() const;
    const CameraSetting* GetClosestCameraSetting(float aspect) const;

    bool IsArcadeEnabled() const { return m_arcadeEnable; }

    const Engine::Template* GetPropertyPrefab(PropertyType type) const;
    const Engine::Template* FindElementPrefab(ZorvKel3::Type type) const;
    // The template's own component; defined with the pieces, which own those types.
    Property* GetProperty(PropertyType type) const;
    Element* FindElement(ZorvKel3::Type type) const;

    const ItemDef* FindItem(ItemType type) const;
    const ItemDef* FindItem(std::string_view name) const;
    const ItemDef* GetRandomItem() const;
    Reward GetRandomItemReward() const;

    int GetEventLevel(EventType eventType) const;
    std::array<Reward, 2> GetFreeGifts(int index) const;

    Color GetElementColor(ElementColor color) const;
    Color GetTextColor(ElementColor color) const;
    Color GetWarpColor(int index) const;
    const Engine::Sprite* GetMissionSprite(MissionType kind) const;
    // Sunday 0 to Saturday 6; the list starts on Monday.
    const DailyQuest& GetDailyQuest(int dayOfWeek) const;
    const Engine::Template* GetNormalBombBustFxPrefab(ElementColor color) const;
    const Engine::Template* GetDoubleBombBustFxPrefab(ElementColor color) const;
    const Engine::Template* GetButterflyBustFxPrefab(ElementColor color) const;

    // Music.
    ClipLink m_audioIntroBGMClip;
    ClipLink m_audioLobbyBGMClip;
    std::vector<ClipLink> m_audioPlayBGMClips;
    ClipLink m_audioIntruderBGMClip;
    ClipLink m_audioContinueBridgeClip;
    ClipLink m_audioLevelClearBridgeClip;
    ClipLink m_audioLevelFaileBridgedClip;
    ClipLink m_audioArcadeFinishBridgedClip;

    // Sound effects.
    SfxSetting m_sfxIntroCharacterPop;
    SfxSetting m_sfxIntroTitleSpawn;
    SfxSetting m_sfxIntroStartSpawn;
    SfxSetting m_sfxIntroStart;
    SfxSetting m_sfxIntroStartVoice;
    SfxSetting m_sfxUIItemFlying;
    SfxSetting m_sfxUIItemCollect;
    SfxSetting m_sfxUICoinCollect;
    SfxSetting m_sfxUIRewardBoxDrop;
    SfxSetting m_sfxUIRewardBoxOpen;
    SfxSetting m_sfxUIRewardItemSpawn;
    SfxSetting m_sfxUISpinWheelStart;
    SfxSetting m_sfxUISpinWheelTick;
    SfxSetting m_sfxUIMapUnlock;
    SfxSetting m_sfxUIMapMoving;
    SfxSetting m_sfxUILevelStart;
    SfxSetting m_sfxUIPaused;
    SfxSetting m_sfxUIMissionFlying;
    SfxSetting m_sfxUIMissionCollect;
    SfxSetting m_sfxUIShuffle;
    SfxSetting m_sfxUILevelClear;
    SfxSetting m_sfxUILevelClearFirework;
    SfxSetting m_sfxUIResultFriendSpawn;
    SfxSetting m_sfxUILeveltClear;
    SfxSetting m_sfxBoardSwapBegin;
    SfxSetting m_sfxBoardSwapFailed;
    SfxSetting m_sfxBoardBonusSpawn;
    SfxSetting m_sfxElementNBombBurst;
    SfxSetting m_sfxElementDBombBurst;
    SfxSetting m_sfxElementLBombBurst;
    SfxSetting m_sfxElementRainbowActivate;
    SfxSetting m_sfxElementRainbowStartFire;
    SfxSetting m_sfxElementRainbowFire;
    SfxSetting m_sfxElementRainbowTargeted;
    SfxSetting m_sfxElementJumperSpawn;
    SfxSetting m_sfxElementJumperJump;
    SfxSetting m_sfxJumperBurst;
    SfxSetting m_sfxElementJumperDisappear;
    SfxSetting m_sfxElementTimbombCount;
    SfxSetting m_sfxElementTimbombTimeout;
    SfxSetting m_sfxElementTimbombExplode;
    SfxSetting m_sfxTimbombBurst;
    SfxSetting m_sfxElementObscuredBurst;
    SfxSetting m_sfxElementObstacleBurst;
    SfxSetting m_sfxElementCollectionFlying;
    SfxSetting m_sfxElementLayeredPeel;
    SfxSetting m_sfxElementLayeredBurst;
    SfxSetting m_sfxElementChangerAction;
    SfxSetting m_sfxElementPropBurst;
    SfxSetting m_sfxElementButterflyActivate;
    SfxSetting m_sfxElementButterflyBurst;
    SfxSetting m_sfxSlimerEat;
    SfxSetting m_sfxSlimerFull;
    SfxSetting m_sfxSlimerFocused;
    SfxSetting m_sfxSlimerThrow;
    SfxSetting m_sfxSlimerBurtst;
    SfxSetting m_sfxKeyFlying;
    SfxSetting m_sfxKeyUnlock;
    SfxSetting m_sfxKeyUnlockCompleted;
    SfxSetting m_sfxCombineLineBomb;
    SfxSetting m_sfxCombineBomb;
    SfxSetting m_sfxCombineButterfly;
    SfxSetting m_sfxCombineRainbow;
    SfxSetting m_sfxPropertyWaferBurst;
    SfxSetting m_sfxPropertyCageBurst;
    SfxSetting m_sfxPropertyBreedingSpawn;
    SfxSetting m_sfxPropertyBreedingBurst;
    SfxSetting m_sfxPropertyTowerBurst;
    SfxSetting m_sfxPropertyIceBurst;
    SfxSetting m_sfxPropertyCrackerBurst;
    SfxSetting m_sfxPropertyExplosionHit;
    SfxSetting m_sfxPropertyExplosionReady;
    SfxSetting m_sfxPropertyExplosionActivate;
    SfxSetting m_sfxPropertyExplosionBurst;
    SfxSetting m_sfxPropertyMovingAction;
    SfxSetting m_sfxItemSingleBursterReady;
    SfxSetting m_sfxItemSingleBurster;
    SfxSetting m_sfxItemVerLineBursterReady;
    SfxSetting m_sfxItemVerLineBurster;
    SfxSetting m_sfxItemHorLineBursterReady;
    SfxSetting m_sfxItemHorLineBurster;
    SfxSetting m_sfxItemMovesSpawn;
    SfxSetting m_sfxItemBoosterSpawn;
    SfxSetting m_voiceReady;
    SfxSetting m_voiceGo;
    SfxSetting m_voiceLevelClear;
    SfxSetting m_voiceResult;
    SfxSetting m_voiceCombineLineBomb;
    SfxSetting m_voiceCombineBomb;
    SfxSetting m_voiceCombineButterfly;
    SfxSetting m_voiceCombineRainbow;
    SfxSetting m_voiceRainbowActivate;
    SfxSetting m_voiceLevelFailed;
    SfxSetting m_voiceRankingUp;
    SfxSetting m_sfxIntruderAppear;
    SfxSetting m_sfxIntruderFire;
    SfxSetting m_sfxIntruderDie;
    std::vector<SfxSetting> m_sfxUIComboClips;
    std::vector<SfxSetting> m_sfxUIBadgeSpawn;
    std::vector<SfxSetting> m_sfxBoardComboClips;
    std::vector<SfxSetting> m_sfxElementLandingClips;
    std::vector<SfxSetting> m_voiceComboClips;
    std::vector<SfxSetting> m_sfxIntruderHit;
    std::vector<SfxSetting> m_sfxIntruderAttack;
    std::vector<NamedSfxSetting> m_namedSfxes;
    int m_elementDropIndex = 0;
    int m_intruderHitIndex = 0;
    int m_intruderAttackIndex = 0;

    // Play and economy.
    SpriteLink m_gamePointsSprite;
    SpriteLink m_movesSprite;
    float m_hintDisplayTime = 3;
    float m_dropDirDisplayTime = 8;
    std::vector<CameraSetting> m_cameraSettings;
    LevelManager m_levelManager;
    bool m_arcadeEnable = false;
    int m_arcadeLevel = 30;
    int m_freeContinueLevel = 10;
    int m_continueDefCost = 100;
    int m_continueIncCost = 50;
    int m_continueFreeCount = 3;
    int m_continuePaidCount = 5;
    std::vector<SlotInfo> m_slotInfos;
    std::vector<ItemDef> m_itemList;
    std::array<int, 7> m_eventLevels{};
    std::array<SpriteLink, 7> m_eventIcons;
    std::vector<DailyReward> m_dailyRewards;
    int m_spinWheelCost = 100;
    std::vector<RandomReward> m_spinWheelRewards;
    std::vector<Reward> m_episodeClearRewards;
    std::vector<Reward> m_supplies;
    int m_getFreeLevel = 15;
    std::array<Reward, 3> m_getFreeItemRewards;
    std::array<Reward, 3> m_getFreeCoinRewards;
    int m_randomBursterLevel = 10;
    int m_inviteRewardCoins = 300;
    std::string m_beginnerProduct;
    int m_beginnerLevel = 5;
    std::vector<IAPProduct> m_iapProducts;
    std::string m_piggyBankProduct;
    int m_piggyEarnedInPlay = 0;
    int m_piggyBankMin = 0;
    int m_piggyBankMax = 0;
    int m_adsInterstitialInterval = 60;
    int m_adsInterstitialLevel = 10;
    Reward m_advertisingReward;
    Unit m_adsUnitInterstirial;
    Unit m_adsUnitRewarded;
    Unit m_adsUnitNative;
    Unit m_adsUnitBanner;
    Unit m_adsUnitMiddle;
    Unit m_adsUnitOpen;

    // Pieces, colours and effects.
    std::vector<ElementInfo> m_elementInfos;
    PrefabLink m_coinPrefab;
    PrefabLink m_fxCoinFlyingPrefab;
    PrefabLink m_fxCommonBombBurstPrefab;
    PrefabLink m_fxHLineBombBurstPrefab;
    PrefabLink m_fxVLineBombBurstPrefab;
    PrefabLink m_fxRainbowProjectilePrefab;
    PrefabLink m_fxRainbowBurstPrefab;
    PrefabLink m_fxTimebombExplosionPrefab;
    PrefabLink m_fxButterflyPrefab;
    PrefabLink m_fxIntruderHitPrefab;
    PrefabLink m_fxExplosionPropertyPrefab;
    PrefabLink m_fxItemUsingActivate;
    PrefabLink m_fxItemUsingBurst;
    PrefabLink m_fxBonusProjectilePrefab;
    PrefabLink m_fxLevelClearConfettiPrefab;
    std::array<Color, 7> m_elementColors{};
    Color m_commonTextColor = Color::WHITE;
    std::array<Color, 7> m_textColors{};
    std::array<Color, 20> m_warpColors{};
    Engine::Curve m_fallingCurve = Engine::Curve::Linear(0, 0);
    float m_elementInitSpeed = 0.25f;
    float m_elementDropSpeed = 16;
    float m_elementMaxDropSpeed = 16;
    std::array<SpriteLink, 44> m_missionKindSprites;
    std::array<DailyQuest, 7> m_dailyQuests;
    std::array<PrefabLink, 6> m_fxBombNormalBurstPrefabs;
    std::array<PrefabLink, 6> m_fxBombDoubleBurstPrefabs;
    std::array<PrefabLink, 6> m_fxButterflyBurstPrefabs;

    std::map<ZorvKel3::Type, const ElementInfo*> m_elementDict;
    std::map<PropertyType, const SlotInfo*> m_slotDict;
    std::map<ItemType, const ItemDef*> m_itemDict;

private:
    void InitElements();
    void InitSlots();
    void InitItems();
    void InitNamedSfx();

    static inline ContentsSetting* s_instance = nullptr;
    static inline SoundHooks s_sound;
};

} // namespace ZorvKel3
