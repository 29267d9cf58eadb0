/*
 * Loads the game's content settings and answers lookups on them. LoadGameContents has Read build
 * the record, keeps it in a function-local owner, makes it the Instance and calls Initialize,
 * which builds the kind-to-entry maps that the prefab and item lookups search. Those maps hold
 * pointers into the record's own lists, so changing a list calls for another Initialize. Indexed
 * getters clamp, wrap or fall back when a value is out of range, and pointers they return into the
 * lists last no longer than the record.
 */
#include "content/ContentsSetting.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/core/Enum.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "framework/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/Table.h"

namespace ZorvKel3 {

using ZorvFrame::Sound::SoundManager;

namespace {

// The entry at the smaller of the last index and `index`; none for an empty list.
Sfx* Clamped(std::vector<Sfx>& list, int index)
{
    if (list.empty())
        return nullptr;
    // With six entries, index 9 gives entry 5 and index -1 gives entry 0.
    return &list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Moves the index on, then gives its entry.
Sfx* Rotated(std::vector<Sfx>& list, int& index)
{
    if (list.empty())
        return nullptr;
    // The step comes before the read, so an index starting at 0 with three entries yields 1, 2, 0,
    // 1.
    index = (index + 1) % static_cast<int>(list.size());
    return &list[static_cast<size_t>(index)];
}

// For colours 1 to 6 their own entry; for None and Random any entry.
const Engine::Template* ByColour(const std::array<PrefabLink, 6>& list, ElementColor color)
{
    const int value = ToInt(color);
    // Colour 3 reads entry 2, because this array has no place for None. Other values draw afresh
    // on each call.
    const int index = value >= 1 && value <= 6 ? value - 1 : Random::Game().Range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)].Get();
}

std::unique_ptr<ContentsSetting>& GameContents()
{
    static std::unique_ptr<ContentsSetting> contents;
    return contents;
}

} // namespace

ContentsSetting::ContentsSetting()
{
    s_instance = this;
}

ContentsSetting::~ContentsSetting()
{
    // When a newer record has already become the Instance, destroying the older one must leave
    // that pointer alone.
    if (s_instance == this)
        s_instance = nullptr;
}

bool ContentsSetting::LoadGameContents()
{
    AssetLookups& lookups = AssetLookups::Current();
    // This must be in place before Read, which resolves clip names through it. A lookup set
    // earlier by the caller is kept.
    if (!lookups.clip)
        lookups.clip = [](std::string_view name) { return Engine::AudioClipCache::Current().Named(name); };
    const std::optional<std::filesystem::path> file = Folders::Current().Resource(CONTENTS_FILE);
    Result<std::unique_ptr<ContentsSetting>> read = Read(file.value_or(CONTENTS_FILE));
    if (!read) {
        Log::Error(read.Error().message);
        return false;
    }
    // The assignment destroys the record of any earlier load, and with it every pointer into that
    // record's lists. A failed read returns before this point and leaves the kept record in place.
    GameContents() = std::move(read).Value();
    s_instance = GameContents().get();
    s_instance->Initialize();
    return true;
}

// Each map is cleared before it is filled, so a repeated call rebuilds them from the current
// lists.
void ContentsSetting::Initialize()
{
    InitElements();
    InitSlots();
    InitItems();
    InitNamedSfx();
}

void ContentsSetting::InitElements()
{
    m_elementDict.clear();
    if (m_elementInfos.empty()) {
        Log::Error("The element list is empty.");
        return;
    }
    for (const ElementInfo& info : m_elementInfos) {
        // The map keeps the first entry of a type; a later duplicate is only logged and is never
        // found by lookup.
        if (!m_elementDict.emplace(info.m_type, &info).second)
            Log::Error("The same element type is already registered.");
    }
}

void ContentsSetting::InitSlots()
{
    m_slotDict.clear();
    if (m_slotInfos.empty()) {
        Log::Error("The slot list is empty.");
        return;
    }
    for (const SlotInfo& info : m_slotInfos) {
        if (!m_slotDict.emplace(info.m_type, &info).second)
            Log::Error("The same element type is already registered.");
    }
}

void ContentsSetting::InitItems()
{
    // The first definition of a kind is the one that counts, as with pieces and cells.
    m_itemDict.clear();
    for (const ItemDef& item : m_itemList)
        m_itemDict.emplace(item.m_type, &item);
}

void ContentsSetting::InitNamedSfx()
{
    // Without a sound manager the registration is skipped, and nothing here retries it once one
    // exists.
    if (SoundManager::IsValidInstance())
        SoundManager::Instance()->RegisterNamedSfxs(m_namedSfxes);
}

const Engine::AudioClip* ContentsSetting::GetPlayBGMClip(int level, bool isIntruder) const
{
    // Tested before the list, so the intruder clip is returned even when there are no play clips.
    if (isIntruder)
        return m_audioIntruderBGMClip.Get();
    if (m_audioPlayBGMClips.empty())
        return nullptr;
    const int count = static_cast<int>(m_audioPlayBGMClips.size());
    // Levels count from 1 and wrap. With four clips, level 5 gives (4 % 4 + 4) % 4 = 0, and level
    // 0 gives (-1 + 4) % 4 = 3; adding the count keeps the index from going negative.
    const int index = ((level - 1) % count + count) % count;
    return m_audioPlayBGMClips[static_cast<size_t>(index)].Get();
}

// The combo is used directly as the index, so combo 1 picks the second entry, and combos past the
// end stay on the last. The result is null for an empty list.
Sfx* ContentsSetting::GetComboUIFx(int combo)
{
    return Clamped(m_sfxUIComboClips, combo);
}

Sfx* ContentsSetting::GetComboDropSfx(int combo)
{
    return Clamped(m_sfxBoardComboClips, combo);
}

Sfx* ContentsSetting::GetComboVoice(int combo)
{
    return Clamped(m_voiceComboClips, combo);
}

// The position is kept between calls in a member of its own, so landing, hit and attack sounds
// rotate independently.
Sfx* ContentsSetting::ElementLandingClip()
{
    return Rotated(m_sfxElementLandingClips, m_elementDropIndex);
}

Sfx* ContentsSetting::IntruderHitSfx()
{
    return Rotated(m_sfxIntruderHit, m_intruderHitIndex);
}

Sfx* ContentsSetting::IntruderAttackSfx()
{
    return Rotated(m_sfxIntruderAttack, m_intruderAttackIndex);
}

void ContentsSetting::PlayCombineSfx(ZorvKel3::Type type)
{
    Sfx* effect = nullptr;
    Sfx* voice = nullptr;
    // Every case sets both pointers, since both are dereferenced below; other types return without
    // a sound.
    switch (type) {
    case ZorvKel3::Type::HorLineBomb:
    case ZorvKel3::Type::VerLineBomb:
        effect = &m_sfxCombineLineBomb;
        voice = &m_voiceCombineLineBomb;
        break;
    case ZorvKel3::Type::Bomb:
        effect = &m_sfxCombineBomb;
        voice = &m_voiceCombineBomb;
        break;
    case ZorvKel3::Type::Rainbow:
        effect = &m_sfxCombineRainbow;
        voice = &m_voiceCombineRainbow;
        break;
    case ZorvKel3::Type::Butterfly:
        effect = &m_sfxCombineButterfly;
        voice = &m_voiceCombineButterfly;
        break;
    default:
        return;
    }
    SoundManager::Play(*effect);
    SoundManager::Play(*voice);
}

const ContentsSetting::CameraSetting* ContentsSetting::GetClosestCameraSetting() const
{
    const Vec2 screen = Engine::Camera::ScreenSize();
    // A zero screen height becomes aspect 0 instead of a division by zero.
    return GetClosestCameraSetting(screen.y > 0 ? screen.x / screen.y : 0);
}

const ContentsSetting::CameraSetting* ContentsSetting::GetClosestCameraSetting(float aspect) const
{
    // Relies on ratios listed from largest to smallest. With 0.75, 0.56 and 0.46, an aspect of 0.5
    // skips 0.46 and stops at 0.56; an aspect of 0.8 passes them all and gives null.
    for (auto setting = m_cameraSettings.rbegin(); setting != m_cameraSettings.rend(); ++setting) {
        if (setting->m_ratio >= aspect)
            return &*setting;
    }
    return nullptr;
}

const Engine::Template* ContentsSetting::GetPropertyPrefab(PropertyType type) const
{
    const auto found = m_slotDict.find(type);
    if (found == m_slotDict.end() || !found->second->m_prefab) {
        Log::Error("The prefab of the specified slot type could not be found. type: " + std::string(EnumName(type)));
        return nullptr;
    }
    return found->second->m_prefab.Get();
}

const Engine::Template* ContentsSetting::FindElementPrefab(ZorvKel3::Type type) const
{
    // None is an ordinary request for no piece, so it gives null without the warning.
    if (type == ZorvKel3::Type::None)
        return nullptr;
    const auto found = m_elementDict.find(type);
    if (found == m_elementDict.end() || !found->second->m_prefab) {
        Log::Warning("The prefab of the specified element type could not be found - type:" +
                     std::string(EnumName(type)));
        return nullptr;
    }
    return found->second->m_prefab.Get();
}

const ItemDef* ContentsSetting::FindItem(ItemType type) const
{
    const auto found = m_itemDict.find(type);
    return found == m_itemDict.end() ? nullptr : found->second;
}

const ItemDef* ContentsSetting::FindItem(std::string_view name) const
{
    return FindItem(ZorvFrame::Table::Table<>::EnumParse(name, ItemType::None));
}

const ItemDef* ContentsSetting::GetRandomItem() const
{
    if (m_itemList.empty())
        return nullptr;
    // Draws from the list and not the map, so a duplicate definition that FindItem never returns
    // can still come up here.
    return &m_itemList[static_cast<size_t>(Random::Game().Range(0, static_cast<int>(m_itemList.size())))];
}

Reward ContentsSetting::GetRandomItemReward() const
{
    const ItemDef* item = GetRandomItem();
    // With no items the reward is a default-constructed one.
    return item ? Reward(RewardType::Item, item->m_type, 1) : Reward();
}

int ContentsSetting::GetEventLevel(EventType eventType) const
{
    const int index = ToInt(eventType);
    return index >= 0 && index < static_cast<int>(m_eventLevels.size()) ? m_eventLevels[static_cast<size_t>(index)] : 0;
}

std::array<Reward, 2> ContentsSetting::GetFreeGifts(int index) const
{
    // Index 5 gives the third pair and -1 the first; the coin reward comes before the item reward.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, 2));
    return {m_getFreeCoinRewards[at], m_getFreeItemRewards[at]};
}

Color ContentsSetting::GetElementColor(ElementColor color) const
{
    const int value = ToInt(color);
    if (value >= 1 && value <= 6)
        return m_elementColors[static_cast<size_t>(value)];
    // The range starts at 1 to leave out entry 0, the place of None. Each call draws again, so a
    // caller needing a steady colour must keep the result.
    return m_elementColors[static_cast<size_t>(Random::Game().Range(1, static_cast<int>(m_elementColors.size())))];
}

Color ContentsSetting::GetTextColor(ElementColor color) const
{
    const int value = ToInt(color);
    return value >= 1 && value <= 6 ? m_textColors[static_cast<size_t>(value)] : m_commonTextColor;
}

Color ContentsSetting::GetWarpColor(int index) const
{
    const int count = static_cast<int>(m_warpColors.size());
    // With 20 colours, index 23 gives 3 and -1 gives 19.
    return m_warpColors[static_cast<size_t>((index % count + count) % count)];
}

const Engine::Sprite* ContentsSetting::GetMissionSprite(MissionType kind) const
{
    const int index = ToInt(kind);
    return index >= 0 && index < static_cast<int>(m_missionKindSprites.size())
               ? m_missionKindSprites[static_cast<size_t>(index)].Get()
               : nullptr;
}

// Sunday 0 becomes index 6 and Monday 1 becomes 0; a stored -8 gives (-2 + 7) % 7 = 5, Saturday's
// quest. The reference points into this record.
const DailyQuest& ContentsSetting::GetDailyQuest(int dayOfWeek) const
{
    // A stored weekday may be anything; the modulo must still land in the week.
    const int index = ((dayOfWeek + 6) % 7 + 7) % 7;
    return m_dailyQuests[static_cast<size_t>(index)];
}

// For None or Random the template is drawn separately from GetElementColor, so the two need not
// agree on a colour.
const Engine::Template* ContentsSetting::GetNormalBombBustFxPrefab(ElementColor color) const
{
    return ByColour(m_fxBombNormalBurstPrefabs, color);
}

const Engine::Template* ContentsSetting::GetDoubleBombBustFxPrefab(ElementColor color) const
{
    return ByColour(m_fxBombDoubleBurstPrefabs, color);
}

const Engine::Template* ContentsSetting::GetButterflyBustFxPrefab(ElementColor color) const
{
    return ByColour(m_fxButterflyBurstPrefabs, color);
}

} // namespace ZorvKel3
