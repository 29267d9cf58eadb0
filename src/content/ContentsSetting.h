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
#include "framework/sound/Sfx.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZorvKel3 {

class Element;
class Property;

using ZorvFrame::Sound::NamedSfx;
using ZorvFrame::Sound::Sfx;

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
    // The game's own: the resources' settings, kept for the whole run and made the Instance, their clips taken from
    // the resources' audio folder unless a clip lookup is already in place; false after logging the error.
    static bool LoadGameContents();

    void Initialize();

    const Engine::AudioClip* IntroBGMClip() const { return m_audioIntroBGMClip.Get(); }
    const Engine::AudioClip* LobbyBGMClip() const { return m_audioLobbyBGMClip.Get(); }
    const Engine::AudioClip* GetPlayBGMClip(int level, bool isIntruder) const;
    const Engine::AudioClip* LevelContinueAudioClip() const { return m_audioContinueBridgeClip.Get(); }
    const Engine::AudioClip* LevelClearAudioClip() const { return m_audioLevelClearBridgeClip.Get(); }
    const Engine::AudioClip* LevelFailedAudioClip() const { return m_audioLevelFaileBridgedClip.Get(); }
    const Engine::AudioClip* ArcadeFinishAudioClip() const { return m_audioArcadeFinishBridgedClip.Get(); }

    Sfx* GetComboUIFx(int combo);
    Sfx* GetComboDropSfx(int combo);
    Sfx* GetComboVoice(int combo);
    Sfx* ElementLandingClip();
    Sfx* IntruderHitSfx();
    Sfx* IntruderAttackSfx();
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
    Sfx m_sfxIntroCharacterPop;
    Sfx m_sfxIntroTitleSpawn;
    Sfx m_sfxIntroStartSpawn;
    Sfx m_sfxIntroStart;
    Sfx m_sfxIntroStartVoice;
    Sfx m_sfxUIItemFlying;
    Sfx m_sfxUIItemCollect;
    Sfx m_sfxUICoinCollect;
    Sfx m_sfxUIRewardBoxDrop;
    Sfx m_sfxUIRewardBoxOpen;
    Sfx m_sfxUIRewardItemSpawn;
    Sfx m_sfxUISpinWheelStart;
    Sfx m_sfxUISpinWheelTick;
    Sfx m_sfxUIMapUnlock;
    Sfx m_sfxUIMapMoving;
    Sfx m_sfxUILevelStart;
    Sfx m_sfxUIPaused;
    Sfx m_sfxUIMissionFlying;
    Sfx m_sfxUIMissionCollect;
    Sfx m_sfxUIShuffle;
    Sfx m_sfxUILevelClear;
    Sfx m_sfxUILevelClearFirework;
    Sfx m_sfxUIResultFriendSpawn;
    Sfx m_sfxUILeveltClear;
    Sfx m_sfxBoardSwapBegin;
    Sfx m_sfxBoardSwapFailed;
    Sfx m_sfxBoardBonusSpawn;
    Sfx m_sfxElementNBombBurst;
    Sfx m_sfxElementDBombBurst;
    Sfx m_sfxElementLBombBurst;
    Sfx m_sfxElementRainbowActivate;
    Sfx m_sfxElementRainbowStartFire;
    Sfx m_sfxElementRainbowFire;
    Sfx m_sfxElementRainbowTargeted;
    Sfx m_sfxElementJumperSpawn;
    Sfx m_sfxElementJumperJump;
    Sfx m_sfxJumperBurst;
    Sfx m_sfxElementJumperDisappear;
    Sfx m_sfxElementTimbombCount;
    Sfx m_sfxElementTimbombTimeout;
    Sfx m_sfxElementTimbombExplode;
    Sfx m_sfxTimbombBurst;
    Sfx m_sfxElementObscuredBurst;
    Sfx m_sfxElementObstacleBurst;
    Sfx m_sfxElementCollectionFlying;
    Sfx m_sfxElementLayeredPeel;
    Sfx m_sfxElementLayeredBurst;
    Sfx m_sfxElementChangerAction;
    Sfx m_sfxElementPropBurst;
    Sfx m_sfxElementButterflyActivate;
    Sfx m_sfxElementButterflyBurst;
    Sfx m_sfxSlimerEat;
    Sfx m_sfxSlimerFull;
    Sfx m_sfxSlimerFocused;
    Sfx m_sfxSlimerThrow;
    Sfx m_sfxSlimerBurtst;
    Sfx m_sfxKeyFlying;
    Sfx m_sfxKeyUnlock;
    Sfx m_sfxKeyUnlockCompleted;
    Sfx m_sfxCombineLineBomb;
    Sfx m_sfxCombineBomb;
    Sfx m_sfxCombineButterfly;
    Sfx m_sfxCombineRainbow;
    Sfx m_sfxPropertyWaferBurst;
    Sfx m_sfxPropertyCageBurst;
    Sfx m_sfxPropertyBreedingSpawn;
    Sfx m_sfxPropertyBreedingBurst;
    Sfx m_sfxPropertyTowerBurst;
    Sfx m_sfxPropertyIceBurst;
    Sfx m_sfxPropertyCrackerBurst;
    Sfx m_sfxPropertyExplosionHit;
    Sfx m_sfxPropertyExplosionReady;
    Sfx m_sfxPropertyExplosionActivate;
    Sfx m_sfxPropertyExplosionBurst;
    Sfx m_sfxPropertyMovingAction;
    Sfx m_sfxItemSingleBursterReady;
    Sfx m_sfxItemSingleBurster;
    Sfx m_sfxItemVerLineBursterReady;
    Sfx m_sfxItemVerLineBurster;
    Sfx m_sfxItemHorLineBursterReady;
    Sfx m_sfxItemHorLineBurster;
    Sfx m_sfxItemMovesSpawn;
    Sfx m_sfxItemBoosterSpawn;
    Sfx m_voiceReady;
    Sfx m_voiceGo;
    Sfx m_voiceLevelClear;
    Sfx m_voiceResult;
    Sfx m_voiceCombineLineBomb;
    Sfx m_voiceCombineBomb;
    Sfx m_voiceCombineButterfly;
    Sfx m_voiceCombineRainbow;
    Sfx m_voiceRainbowActivate;
    Sfx m_voiceLevelFailed;
    Sfx m_voiceRankingUp;
    Sfx m_sfxIntruderAppear;
    Sfx m_sfxIntruderFire;
    Sfx m_sfxIntruderDie;
    std::vector<Sfx> m_sfxUIComboClips = std::vector<Sfx>(6);
    std::vector<Sfx> m_sfxUIBadgeSpawn = std::vector<Sfx>(3);
    std::vector<Sfx> m_sfxBoardComboClips;
    std::vector<Sfx> m_sfxElementLandingClips;
    std::vector<Sfx> m_voiceComboClips;
    std::vector<Sfx> m_sfxIntruderHit;
    std::vector<Sfx> m_sfxIntruderAttack;
    std::vector<NamedSfx> m_namedSfxes;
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
};

} // namespace ZorvKel3
