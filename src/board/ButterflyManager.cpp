#include "board/ButterflyManager.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/assets/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/BezierPath.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Butterfly.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>
#include <string>

namespace ZorvKel3 {

using Slots::Slot;
using ZorvFrame::ObjectPoolManager;

// A butterfly on its way to a target: it flutters along a curve through two random bends near its start and two
// near its target, and lands there.
class ButterflyFlight : public Engine::Component {
public:
    // Units a second along the path.
    static constexpr float SPEED = 14;
    // Seconds a wing beat lasts.
    static constexpr float BEAT = 0.07f;

    void OnCreate() override { m_renderer = Owner().GetComponent<Engine::SpriteRenderer>(); }

    void Activate(Engine::Vec3 position, ElementColor color, Slot* target, ButterflyManager::Hit callback)
    {
        m_isActivated = true;
        m_target = target;
        m_callback = std::move(callback);
        target->SetIsTargeted(true);
        static constexpr std::array<const char*, 6> COLORS = {"red", "yellow", "green", "blue", "purple", "orange"};
        const int index = std::clamp(static_cast<int>(color) - 1, 0, 5);
        for (int frame = 0; frame < 2; ++frame) {
            m_frames[static_cast<size_t>(frame)] =
                Engine::Sprites::Find(std::string("specials/") + COLORS[static_cast<size_t>(index)] +
                                      "_butterfly_fly_" + std::to_string(frame));
        }
        Engine::Random& random = Engine::Random::Game();
        const Engine::Vec3 end = target->Position();
        auto near = [&random](Engine::Vec3 at) {
            const float dx = static_cast<float>(random.Range(-3, 3));
            const float dy = static_cast<float>(random.Range(-3, 3));
            return Engine::Vec3(at.x + dx, at.y + dy, 0);
        };
        const std::array<Engine::Vec3, 6> wayPoints{Engine::Vec3(position.x, position.y, 0),
                                                    near(position),
                                                    near(position),
                                                    near(end),
                                                    near(end),
                                                    Engine::Vec3(end.x, end.y, 0)};
        m_path.SetWaypoints(wayPoints);
        m_travelled = 0;
        m_beat = 0;
        Place();
    }

    // Drops the flight without its hit; it leaves a moment later.
    void Invalidate()
    {
        m_isActivated = false;
        m_callback = nullptr;
        if (Slot* target = m_target.Get())
            target->SetIsTargeted(false);
        Engine::Handle<Engine::Object> self(Owner());
        Invoke(0.5f, [self] {
            if (Engine::Object* object = self.Get())
                ObjectPoolManager::DestroyWithPool(object);
        });
    }

    void OnFrame() override
    {
        if (!m_isActivated)
            return;
        const float delta = Engine::Time::DeltaTime();
        m_travelled = std::min(m_travelled + SPEED * delta, m_path.Length());
        m_beat += delta;
        Place();
        if (m_travelled >= m_path.Length())
            OnHit();
    }

private:
    void Place()
    {
        const Engine::Vec3 at = m_path.PointAtDistance(m_travelled);
        Owner().SetPosition(Engine::Vec3(at.x, at.y, -15));
        // The art faces up; the head leads along the path.
        Owner().SetLocalRotation(m_path.AngleAtDistance(m_travelled) - 90);
        if (m_renderer) {
            const auto frame = static_cast<size_t>(static_cast<int>(m_beat / BEAT) % 2);
            if (m_frames[frame])
                m_renderer->SetSprite(m_frames[frame]);
        }
    }
    void OnHit()
    {
        m_isActivated = false;
        ButterflyManager::Unregister(*this);
        const ButterflyManager::Hit callback = std::move(m_callback);
        m_callback = nullptr;
        if (Slot* target = m_target.Get(); target && callback)
            callback(target);
        ObjectPoolManager::DestroyWithPool(&Owner());
    }

    Engine::SpriteRenderer* m_renderer = nullptr;
    std::array<const Engine::Sprite*, 2> m_frames{};
    Engine::BezierPath m_path;
    Engine::Handle<Slot> m_target;
    ButterflyManager::Hit m_callback;
    float m_travelled = 0;
    float m_beat = 0;
    bool m_isActivated = false;
};

namespace {

using T = ZorvKel3::Type;

const Engine::Template& FlightTemplate()
{
    static const Engine::CodeTemplate made("fx/FlyingButterfly", [](Engine::Object& root) {
        auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER + 10);
        renderer.SetOrderInLayer(5);
        renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        renderer.SetSize(Engine::Vec2(1.3f));
        root.AddComponent<ButterflyFlight>();
    });
    return made;
}

bool IsExplosion(PropertyType type)
{
    return type >= PropertyType::Explosion1 && type <= PropertyType::Explosion4;
}

// A property's cell is a candidate unless a property burst is under way there, nothing of it can be burst, or its
// explosions are all spent down to their last layer.
bool PassesPropertyFilter(const Slot& slot)
{
    if (slot.IsBursting() || !slot.IsBurstableProperty())
        return false;
    bool hasExplosion = false;
    bool burstableExplosion = false;
    for (const Slots::Property* property : slot.ManagedProperties()) {
        if (!IsExplosion(property->Type()))
            continue;
        hasExplosion = true;
        burstableExplosion |= property->IntParam() > 1;
    }
    return !hasExplosion || burstableExplosion;
}

int CountProperties(const Slot& slot, PropertyType type)
{
    int count = 0;
    for (const Slots::Property* property : slot.ManagedProperties()) {
        // The explosion mission stands for all four explosion kinds.
        if (property->Type() == type || (type == PropertyType::Explosion1 && IsExplosion(property->Type())))
            ++count;
    }
    return count;
}

void AddPropertyCells(const Playboard& board, PropertyType type, bool skipLocked, std::vector<Slot*>& candidates)
{
    for (Slot* slot : board.SlotList()) {
        const int count = CountProperties(*slot, type);
        if (count == 0 || !PassesPropertyFilter(*slot) || (skipLocked && slot->IsLocked()))
            continue;
        candidates.insert(candidates.end(), static_cast<size_t>(count), slot);
    }
}

// The collectibles of a kind find their way to a basket: its cell, what lies above it in its column, or the basket
// itself once for each collectible of the kind in that column.
void AddBasketCells(Playboard& board, T kind, std::vector<Slot*>& candidates)
{
    const std::vector<Elements::Element*> pieces = board.FindElements(kind);
    if (pieces.empty())
        return;
    std::vector<Slot*> baskets;
    for (Slot* slot : board.SlotList()) {
        if (slot->IsExistProperty(PropertyType::CollectiblesBasket))
            baskets.push_back(slot);
    }
    for (Slot* basket : baskets) {
        if (PassesPropertyFilter(*basket) && !basket->IsLocked())
            candidates.push_back(basket);
    }
    if (!candidates.empty())
        return;
    for (Slot* basket : baskets) {
        if (basket->IsLocked())
            continue;
        const std::vector<Slot*> above = board.GetBurstableProperties(basket, Slots::Dir::T);
        candidates.insert(candidates.end(), above.begin(), above.end());
    }
    if (!candidates.empty())
        return;
    for (Slot* basket : baskets) {
        if (basket->IsLocked() || !basket->HasBurstableElement())
            continue;
        for (const Elements::Element* piece : pieces) {
            if (piece->GetSlot() && piece->GetSlot()->Col() == basket->Col())
                candidates.push_back(basket);
        }
    }
}

Slot* Draw(const std::vector<Slot*>& candidates)
{
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();
    return candidates[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(candidates.size())))];
}

} // namespace

void ButterflyManager::InitTargets(Playboard& board)
{
    s_board = &board;
    s_butterflyTargets.clear();
    std::erase_if(s_activatedList, [](const Engine::Handle<ButterflyFlight>& flight) { return !flight.Get(); });
}

bool ButterflyManager::Activate(const Elements::Butterfly& butterfly, Hit callback)
{
    return Activate(butterfly.Owner().Position(), butterfly.Color(), std::move(callback));
}

bool ButterflyManager::Activate(Engine::Vec3 position, ElementColor color, Hit callback)
{
    Slot* target = GetValidTarget();
    if (!target)
        return false;
    ButterflyFlight* flight = ObjectPoolManager::InstantiateWithPool<ButterflyFlight>(&FlightTemplate(), position);
    if (!flight) {
        callback(target);
        return true;
    }
    if (Playboard* board = s_board.Get())
        flight->Owner().SetParent(&board->FieldAnchor(), true);
    flight->Activate(position, color, target, std::move(callback));
    Register(*flight);
    return true;
}

std::vector<Slot*> ButterflyManager::Candidates(Playboard& board)
{
    MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;

    std::vector<Slot*> candidates = board.GetDangerousTimebombSlots(5);
    VerifyOverlappedTargets(candidates);
    if (!candidates.empty())
        return candidates;

    candidates = board.GetRandomKeySlots(false);
    if (missions) {
        for (const PropertyType type : missions->GetPropertyTypes())
            AddPropertyCells(board, type, true, candidates);
    }
    if (!candidates.empty())
        return candidates;

    if (missions) {
        const std::vector<ElementColor> colors = missions->GetElementColors();
        for (const T kind : missions->GetElementTypes()) {
            if (Elements::Element::IsCollectibles(kind)) {
                AddBasketCells(board, kind, candidates);
                continue;
            }
            for (Elements::Element* piece : board.FindElements(kind)) {
                if (kind == T::Normal && std::ranges::find(colors, piece->Color()) == colors.end())
                    continue;
                candidates.push_back(piece->GetSlot());
            }
        }
    }
    if (!candidates.empty())
        return candidates;

    static constexpr std::array OBSTACLES{PropertyType::Breeding, PropertyType::Cage, PropertyType::Ice,
                                          PropertyType::Tower, PropertyType::Wafer_floor};
    for (Slot* slot : board.SlotList()) {
        if (!PassesPropertyFilter(*slot))
            continue;
        for (const PropertyType type : OBSTACLES) {
            if (slot->IsExistProperty(type))
                candidates.push_back(slot);
        }
    }
    return candidates;
}

Slot* ButterflyManager::GetValidTarget()
{
    Playboard* board = s_board.Get();
    if (!board)
        board = Playboard::Instance();
    if (!board)
        return nullptr;
    std::vector<Slot*> candidates = Candidates(*board);
    if (candidates.empty())
        candidates = board->GetRandomNormalSlots(10);
    VerifyOverlappedTargets(candidates);
    if (candidates.empty()) {
        candidates = board->GetRandomNormalSlots(10);
        VerifyOverlappedTargets(candidates);
    }
    Slot* target = Draw(candidates);
    if (target)
        RegisterTarget(target);
    return target;
}

void ButterflyManager::RegisterTarget(Slot* target)
{
    s_butterflyTargets.push_back(target);
}

void ButterflyManager::VerifyOverlappedTargets(std::vector<Slot*>& candidates)
{
    for (const Slot* targeted : s_butterflyTargets) {
        if (const auto found = std::ranges::find(candidates, targeted); found != candidates.end())
            candidates.erase(found);
    }
}

void ButterflyManager::Register(ButterflyFlight& flight)
{
    s_activatedList.emplace_back(&flight);
}

void ButterflyManager::Unregister(ButterflyFlight& flight)
{
    std::erase_if(s_activatedList,
                  [&flight](const Engine::Handle<ButterflyFlight>& other) { return other.Get() == &flight; });
}

bool ButterflyManager::IsBusy()
{
    // A flight whose world has gone is no longer in the air.
    std::erase_if(s_activatedList, [](const Engine::Handle<ButterflyFlight>& flight) { return !flight.Get(); });
    return !s_activatedList.empty();
}

void ButterflyManager::Invalidate()
{
    const std::vector<Engine::Handle<ButterflyFlight>> flights = std::move(s_activatedList);
    s_activatedList.clear();
    for (const Engine::Handle<ButterflyFlight>& handle : flights) {
        if (ButterflyFlight* flight = handle.Get())
            flight->Invalidate();
    }
}

} // namespace ZorvKel3
