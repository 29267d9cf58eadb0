// The search for a possible move, the hint that shows one after a pause, the drop-direction arrows, and the
// reshuffle of a board without a move.

#include "board/BoardScreens.h"
#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/IndicationSign.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>

namespace ZorvKel3 {

using Engine::Seconds;
using Slots::Dir;
using Slots::Slot;

namespace {

// IsMatchable walks this array side by side with its DX and DY tables, so a change of order here
// has to be made there too.
constexpr Direction FOUR_WAYS[] = {Direction::Up, Direction::Dn, Direction::Lt, Direction::Rt};
// The hint tries its partner cells in this order.
constexpr Direction HINT_WAYS[] = {Direction::Up, Direction::Lt, Direction::Dn, Direction::Rt};

// Turns the way a piece moves into the side it came from, which the match tests then leave out.
Direction Opposite(Direction direction)
{
    switch (direction) {
    case Direction::Up:
        return Direction::Dn;
    case Direction::Dn:
        return Direction::Up;
    case Direction::Lt:
        return Direction::Rt;
    case Direction::Rt:
        return Direction::Lt;
    default:
        return Direction::_UNKNOWN;
    }
}

uint8_t Bit(Direction direction)
{
    return static_cast<uint8_t>(1u << static_cast<unsigned>(direction));
}

// Packs the four walls into one byte, so that IsMatchable can test a side with a single mask.
uint8_t WallBits(const Slot* slot)
{
    const Slots::PartitionWalls walls = Slots::PartitionWalls::Of(slot);
    return static_cast<uint8_t>((walls.top ? Bit(Direction::Up) : 0) | (walls.bottom ? Bit(Direction::Dn) : 0) |
                                (walls.left ? Bit(Direction::Lt) : 0) | (walls.right ? Bit(Direction::Rt) : 0));
}

// What the move search needs of one cell, folded once from its properties and piece.
struct MoveCell {
    // The defaults stand for a cell without a piece: it cannot be switched and it ends any run
    // that reaches it.
    ElementColor color = ElementColor::None;
    bool switchable = false;
    bool matchable = false;
    // The piece may continue a run of its colour: matchable, still, and taken by nothing else.
    bool runs = false;
    uint8_t walls = 0;
};

// The content settings' own default, for a board that runs without them.
constexpr float DEFAULT_HINT_DISPLAY_TIME = 3;

// The hint's glow lies under the piece, over the floor.
constexpr int HINT_GLOW_ORDER = -10;
constexpr float HINT_GLOW_ALPHA = 0.9f;
// Warm, like the sun on the fruit.
constexpr Engine::Color HINT_GLOW{1, 0.93f, 0.62f, 1};

} // namespace

// Both cells are asked for a wall, each on its side towards the other, since either may carry it.
// Null is accepted, so callers can pass a neighbour beyond the edge.
bool Playboard::IsSwitchableSlot(const Slot* src, const Slot* dst) const
{
    if (!src || !dst || !src->IsSwitchable() || !dst->IsSwitchable())
        return false;
    return !Slots::PartitionWalls::Of(src).IsBlocked(GetDirection(src, dst)) &&
           !Slots::PartitionWalls::Of(dst).IsBlocked(GetDirection(dst, src));
}

// Asks whether a piece of this colour would complete a line if it were moved into bd. The
// exception is the side the piece comes from: its old cell will no longer hold it and must not
// count.
bool Playboard::IsPossibleMatch(const Slot* bd, ElementColor color, Direction exception) const
{
    if (!bd || !bd->IsSwitchable())
        return false;
    auto run = [&](Dir dir, Direction side) { return side == exception ? 0 : bd->CountMatchableSlots(color, dir); };
    const int hor = run(Dir::L, Direction::Lt) + run(Dir::R, Direction::Rt);
    const int ver = run(Dir::T, Direction::Up) + run(Dir::B, Direction::Dn);
    // Two others in line plus the moved piece make three. One on the left and one on the right
    // give 2 and match; one on the left and one above give 1 and 1 and do not.
    return hor >= 2 || ver >= 2;
}

// Either piece may be the one that knows the combination, so both are asked. The pieces are used
// without a null check, which relies on a switchable cell holding one.
bool Playboard::IsPossibleToCombine(const Slot* a, const Slot* b) const
{
    if (!a || !b || !IsSwitchableSlot(a, b))
        return false;
    return a->GetElement()->IsCombinable(b->GetElement()->GetType()) ||
           b->GetElement()->IsCombinable(a->GetElement()->GetType());
}

int Playboard::GetCanSwitchingCount(const Slot* slot) const
{
    if (!slot->IsSwitchable())
        return 0;
    int count = 0;
    // Swaps that make a line are counted first, and combinations only if there are none. The
    // result is therefore a count of one kind, from 0 to 4, not a sum of both.
    if (slot->IsMatchable()) {
        for (const Direction direction : FOUR_WAYS) {
            const Slot* neighbour = slot->Item(direction);
            if (IsSwitchableSlot(slot, neighbour) &&
                IsPossibleMatch(neighbour, slot->GetElement()->Color(), Opposite(direction)))
                ++count;
        }
        if (count > 0)
            return count;
    }
    for (const Direction direction : FOUR_WAYS) {
        if (IsPossibleToCombine(slot, slot->Item(direction)))
            ++count;
    }
    return count;
}

// The same answer as asking GetCanSwitchingCount of every cell, but each cell's properties are folded once, not
// once for every neighbour and run that looks at it: the turn asks this after every move.
bool Playboard::IsMatchable() const
{
    // The index arithmetic below, x + MAX_COLUMNS * y, holds only for a complete grid. A list of
    // another size takes the slower way, cell by cell.
    if (m_slotList.size() != static_cast<size_t>(MAX_COLUMNS * MAX_ROWS))
        return std::ranges::any_of(m_slotList, [this](const Slot* slot) { return GetCanSwitchingCount(slot) > 0; });

    std::array<MoveCell, static_cast<size_t>(MAX_COLUMNS * MAX_ROWS)> cells;
    for (size_t index = 0; index < cells.size(); ++index) {
        const Slot* slot = m_slotList[index];
        MoveCell& cell = cells[index];
        const Elements::Element* piece = slot->GetElement();
        // Leaves the cell at its defaults, so it can neither start a swap nor lengthen a run.
        if (!piece)
            continue;
        cell.color = piece->Color();
        cell.switchable = slot->IsSwitchable();
        cell.matchable = slot->IsMatchable();
        // Stricter than matchable: a piece that is moving or targeted may still be the one that is
        // swapped, but it does not count towards another piece's line.
        cell.runs = cell.matchable && !slot->IsTargeted() && !slot->IsElementBrusting() && !piece->IsMoving() &&
                    !slot->IsCombined();
        cell.walls = WallBits(slot);
    }

    // In the order of FOUR_WAYS: up, down, left, right. Rows are counted downwards, so up is -1.
    constexpr int DX[] = {0, 0, -1, 1};
    constexpr int DY[] = {-1, 1, 0, 0};
    // Null beyond the edge, which both ends the runs and rules out swaps off the board.
    auto at = [&cells](int x, int y) -> const MoveCell* {
        if (x < 0 || x >= MAX_COLUMNS || y < 0 || y >= MAX_ROWS)
            return nullptr;
        return &cells[static_cast<size_t>(x + MAX_COLUMNS * y)];
    };
    // The length of the run of `color` from (x, y) onward, the cell itself left out.
    auto run = [&at](int x, int y, int dx, int dy, ElementColor color) {
        // The step uses count after it has been raised: from x = 2 going right, cell 3 is tested
        // first, then with count 1 the cell 2 + (1 + 1) = 4.
        int count = 0;
        for (const MoveCell* next = at(x + dx, y + dy); next && next->runs && next->color == color;
             next = at(x + dx * (count + 1), y + dy * (count + 1)))
            ++count;
        return count;
    };
    // The rule of IsSwitchableSlot on the folded cells. The two have to change together, or this
    // search and GetCanSwitchingCount would disagree.
    auto switchable = [&cells](size_t a, size_t b, Direction towardB) {
        return cells[a].switchable && cells[b].switchable && (cells[a].walls & Bit(towardB)) == 0 &&
               (cells[b].walls & Bit(Opposite(towardB))) == 0;
    };

    for (int y = 0; y < MAX_ROWS; ++y) {
        for (int x = 0; x < MAX_COLUMNS; ++x) {
            const size_t index = static_cast<size_t>(x + MAX_COLUMNS * y);
            const MoveCell& cell = cells[index];
            if (!cell.switchable)
                continue;
            for (size_t way = 0; way < 4; ++way) {
                const int nx = x + DX[way];
                const int ny = y + DY[way];
                if (!at(nx, ny))
                    continue;
                const size_t other = static_cast<size_t>(nx + MAX_COLUMNS * ny);
                if (!switchable(index, other, FOUR_WAYS[way]))
                    continue;
                if (cell.matchable) {
                    // For a swap to the right the side back is Lt, so the run to the left of the
                    // new place is left out: it would start with the cell the piece has just left.
                    const Direction back = Opposite(FOUR_WAYS[way]);
                    const int hor = (back == Direction::Lt ? 0 : run(nx, ny, -1, 0, cell.color)) +
                                    (back == Direction::Rt ? 0 : run(nx, ny, 1, 0, cell.color));
                    const int ver = (back == Direction::Up ? 0 : run(nx, ny, 0, -1, cell.color)) +
                                    (back == Direction::Dn ? 0 : run(nx, ny, 0, 1, cell.color));
                    // One such move is enough, so the search stops here without counting the
                    // others.
                    if (hor >= 2 || ver >= 2)
                        return true;
                }
                // The kinds are read from the pieces themselves, as MoveCell does not keep them.
                // Both cells are switchable at this point, which is what lets the pieces be used
                // unchecked.
                const Elements::Element* a = m_slotList[index]->GetElement();
                const Elements::Element* b = m_slotList[other]->GetElement();
                if (a->IsCombinable(b->GetType()) || b->IsCombinable(a->GetType()))
                    return true;
            }
        }
    }
    return false;
}

// Returns the member list itself, which the next call of this method or of GetPossibleSquareMatch
// overwrites, so a caller that needs it longer must copy it. It holds the other pieces of the
// line, not the moved one.
const std::vector<Slot*>& Playboard::GetPossibleMatch(Slot* slot, ElementColor color, Direction exception)
{
    m_matchableSlots.clear();
    m_matchableTempSlots.clear();
    if (!slot || !slot->IsSwitchable())
        return m_matchableSlots;
    if (exception != Direction::Lt)
        slot->FindMatchableSlots(color, m_matchableSlots, Dir::L);
    if (exception != Direction::Rt)
        slot->FindMatchableSlots(color, m_matchableSlots, Dir::R);
    // A single neighbour in the row makes no line and is dropped before the column is looked at.
    // With one left, one right and one above, the result is the two in the row.
    if (m_matchableSlots.size() <= 1)
        m_matchableSlots.clear();
    if (exception != Direction::Up)
        slot->FindMatchableSlots(color, m_matchableTempSlots, Dir::T);
    if (exception != Direction::Dn)
        slot->FindMatchableSlots(color, m_matchableTempSlots, Dir::B);
    // A column that reaches two is added to what the row left, so a corner or a cross comes back
    // as one list.
    if (m_matchableTempSlots.size() >= 2)
        m_matchableSlots.insert(m_matchableSlots.end(), m_matchableTempSlots.begin(), m_matchableTempSlots.end());
    return m_matchableSlots;
}

// Fills the same shared list as GetPossibleMatch. It has no side to leave out, so the result may
// contain the cell the piece comes from; GetHintSlots checks for that.
const std::vector<Slot*>& Playboard::GetPossibleSquareMatch(Slot* slot, ElementColor color)
{
    m_matchableSlots.clear();
    m_matchableTempSlots.clear();
    if (!slot || !slot->IsSwitchable())
        return m_matchableSlots;
    m_matchableSlots = slot->FindSquareMatches(color);
    return m_matchableSlots;
}

// Looks for a line first, then a square, then a combination, and returns the first find, going
// from the last cell of the list to the first. The result is the shared m_matchableSlots, empty if
// there is no move.
const std::vector<Slot*>& Playboard::GetHintSlots()
{
    for (int index = static_cast<int>(m_slotList.size()) - 1; index >= 0; --index) {
        Slot* slot = m_slotList[static_cast<size_t>(index)];
        if (!slot->IsSwitchable() || !slot->IsMatchable())
            continue;
        for (const Direction direction : HINT_WAYS) {
            Slot* neighbour = slot->Item(direction);
            if (!IsSwitchableSlot(slot, neighbour))
                continue;
            if (!GetPossibleMatch(neighbour, slot->GetElement()->Color(), Opposite(direction)).empty()) {
                // The match search left out the piece that has to move, so it is added here: two
                // partners plus this one give a hint of three.
                m_matchableSlots.push_back(slot);
                return m_matchableSlots;
            }
        }
    }
    // Reached only if no swap on the whole board makes a line, so a square is never hinted in
    // place of one.
    for (int index = static_cast<int>(m_slotList.size()) - 1; index >= 0; --index) {
        Slot* slot = m_slotList[static_cast<size_t>(index)];
        if (!slot->IsSwitchable() || !slot->IsMatchable())
            continue;
        m_hintSquare.clear();
        for (const Direction direction : HINT_WAYS) {
            Slot* neighbour = slot->Item(direction);
            if (!IsSwitchableSlot(slot, neighbour))
                continue;
            if (!GetPossibleSquareMatch(neighbour, slot->GetElement()->Color()).empty()) {
                // Copied out, because the next search clears the shared list.
                m_hintSquare = m_matchableSlots;
                break;
            }
        }
        // Adds the moving piece unless the square search has already listed its cell, so it is not
        // hinted twice.
        if (std::ranges::none_of(m_hintSquare, [slot](const Slot* other) { return other->Index() == slot->Index(); }))
            m_hintSquare.push_back(slot);
        // A square needs four cells. Fewer, such as the moving piece alone after a search without
        // result, are no hint.
        if (m_hintSquare.size() > 3) {
            m_matchableSlots = m_hintSquare;
            return m_matchableSlots;
        }
    }
    // The square pass may have left cells in the shared list, and they would otherwise be returned
    // as a hint when no combination is found either.
    m_matchableSlots.clear();
    for (int index = static_cast<int>(m_slotList.size()) - 1; index >= 0; --index) {
        Slot* slot = m_slotList[static_cast<size_t>(index)];
        if (!slot->IsSwitchable())
            continue;
        for (const Direction direction : FOUR_WAYS) {
            Slot* neighbour = slot->Item(direction);
            if (IsPossibleToCombine(slot, neighbour)) {
                m_matchableSlots = {slot, neighbour};
                return m_matchableSlots;
            }
        }
    }
    return m_matchableSlots;
}

void Playboard::ActivateHint()
{
    // A booster item waiting for its target, or a tutorial step, keeps the player's eye where it is.
    if (IsItemMode() || IsTutorialMode())
        return;
    const std::vector<Slot*>& slots = GetHintSlots();
    // With nothing to show, the hint on display and the hint time both stay as they are.
    if (slots.empty())
        return;
    std::vector<Elements::Element*> elements;
    for (const Slot* slot : slots) {
        if (Elements::Element* piece = slot->GetElement())
            elements.push_back(piece);
    }
    ActivateSwitchingIndicators(elements);
    ResetHintTime();
}

void Playboard::ResetHintTime()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    m_hintDisplayTime = contents ? contents->m_hintDisplayTime : DEFAULT_HINT_DISPLAY_TIME;
}

void Playboard::ActivateSwitchingIndicators(const std::vector<Elements::Element*>& elements)
{
    // The old targets have to lose their focus and glow before the list is replaced, as afterwards
    // nothing would lead back to them.
    InactivateSwitchingIndicators();
    for (Elements::Element* element : elements)
        m_switchingTargets.emplace_back(element);
    // ResumeSwitchingIndicators acts only on a paused hint, so a fresh one is marked paused first
    // to make it start.
    m_isPausedSwitchingIndicator = true;
    ResumeSwitchingIndicators();
}

// Drops the focus and the glow but keeps the targets, so the same hint can be resumed. A second
// call while paused does nothing.
void Playboard::PauseSwitchingIndicators()
{
    if (m_switchingTargets.empty() || m_isPausedSwitchingIndicator)
        return;
    for (const Engine::Handle<Elements::Element>& target : m_switchingTargets) {
        if (Elements::Element* element = target.Get())
            element->ResetFocus();
    }
    m_isPausedSwitchingIndicator = true;
    ShowHintGlows(false);
}

// The counterpart of the pause: it acts only when there are targets and they are paused, so focus
// is not set twice.
void Playboard::ResumeSwitchingIndicators()
{
    if (m_switchingTargets.empty() || !m_isPausedSwitchingIndicator)
        return;
    m_isPausedSwitchingIndicator = false;
    for (const Engine::Handle<Elements::Element>& target : m_switchingTargets) {
        if (Elements::Element* element = target.Get())
            element->SetFocus();
    }
    ShowHintGlows(true);
}

void Playboard::InactivateSwitchingIndicators()
{
    // Has to come before the clear, since the pause goes through the target list to take the focus
    // off.
    PauseSwitchingIndicators();
    m_switchingTargets.clear();
}

// Pieces that have gone since the hint began are left out, so the result can be shorter than the
// hint was.
std::vector<Elements::Element*> Playboard::SwitchingTargets() const
{
    std::vector<Elements::Element*> elements;
    for (const Engine::Handle<Elements::Element>& target : m_switchingTargets) {
        if (Elements::Element* element = target.Get())
            elements.push_back(element);
    }
    return elements;
}

// A soft light under each hinted piece, breathing while the pieces hop; it fades rather than blinks away.
void Playboard::ShowHintGlows(bool show)
{
    const Engine::Sprite* sprite = Engine::Sprites::Find("board/hint");
    // Counts the glows taken so far. Glows below it are in use, and those from it on are faded out
    // at the end; with show false it stays 0 and all of them go.
    size_t used = 0;
    if (show) {
        for (const Engine::Handle<Elements::Element>& target : m_switchingTargets) {
            const Elements::Element* element = target.Get();
            if (!element || !element->GetSlot())
                continue;
            if (used == m_hintGlows.size() || !m_hintGlows[used])
                m_hintGlows.resize(used + 1);
            // Glows are made only when no earlier one can be used again; otherwise the existing
            // object is restarted below.
            if (!m_hintGlows[used]) {
                Engine::Object& glow = Engine::Object::Create("HintGlow", &FieldAnchor());
                auto& renderer = glow.AddComponent<Engine::SpriteRenderer>();
                renderer.SetSortingLayer(PieceTemplates::PIECE_LAYER);
                renderer.SetOrderInLayer(HINT_GLOW_ORDER);
                m_hintGlows[used] = &glow;
            }
            Engine::Object& glow = *m_hintGlows[used++];
            auto* renderer = glow.GetComponent<Engine::SpriteRenderer>();
            PieceTemplates::ShowCellArt(*renderer, sprite);
            // A reused glow may still be fading out, and that fade would switch it off on
            // completion. Its old endless scaling would also run against the new one.
            Engine::Tweens::Kill(glow, false);
            Engine::Tweens::Kill(*renderer, false);
            glow.SetActive(true);
            glow.SetPosition(element->GetSlot()->Position() + Engine::Vec3(0, 0, 0.05f));
            glow.SetLocalScale(0.9f);
            renderer->SetColor(Engine::Color{HINT_GLOW.r, HINT_GLOW.g, HINT_GLOW.b, 0});
            Engine::Tween(*renderer).Fade(HINT_GLOW_ALPHA, 0.25f).Ease(Engine::Ease::OutQuad);
            // Repeats without end between 0.9 and 1.1, so it runs until it is killed, as the loop
            // below does before the glow goes.
            Engine::Tween(glow).Scale(1.1f, 0.45f).Ease(Engine::Ease::InOutSine).Loops(-1, Engine::LoopType::Yoyo);
        }
    }
    // After a hint of five pieces, one of three uses glows 0 to 2, and 3 and 4 fade out here.
    for (size_t index = used; index < m_hintGlows.size(); ++index) {
        Engine::Object* glow = m_hintGlows[index].Get();
        if (!glow || !glow->ActiveSelf())
            continue;
        auto* renderer = glow->GetComponent<Engine::SpriteRenderer>();
        Engine::Tweens::Kill(*glow, false);
        Engine::Tweens::Kill(*renderer, false);
        // The glow is switched off, not destroyed, so the next hint can take it again.
        Engine::Tween(*renderer).Fade(0, 0.15f).Ease(Engine::Ease::InQuad).OnComplete([glow = m_hintGlows[index]] {
            if (Engine::Object* object = glow.Get())
                object->SetActive(false);
        });
    }
}

// The cells where pieces enter the board: those fed by no cell other than a void.
void Playboard::PrepareDropDirIndicator()
{
    m_dropDirHeadList.clear();
    for (Slot* slot : m_slotList) {
        const std::vector<Slot*> drops = slot->Drops();
        // A cell with no feeding cells at all also passes, since all_of is true for an empty list.
        if (std::ranges::all_of(drops,
                                [](const Slot* drop) { return !drop || drop->IsExistProperty(PropertyType::Void); }))
            m_dropDirHeadList.push_back(slot);
    }
}

// Works from the list built by PrepareDropDirIndicator, so that has to run first. Cells with an
// empty property and cells without a sign show nothing.
void Playboard::ActivateDropDirIndicators()
{
    for (Slot* slot : m_dropDirHeadList) {
        if (Slots::IndicationSign* sign = slot->IsEmptyProperty() ? nullptr : slot->Indicator())
            sign->Play();
    }
}

// Tells whether the board has a move in the end. Unless forced, a board that already has one keeps
// its colours.
bool Playboard::ShufflingImpl(bool isForced)
{
    if (!isForced && IsMatchable())
        return true;
    // Runs at most SHUFFLE_MAX_TRY + 1 times, as the bound is included, and stops after the first
    // pass that leaves a move.
    for (int pass = 0; pass <= SHUFFLE_MAX_TRY; ++pass) {
        for (Slot* slot : m_slotList) {
            Elements::Element* piece = slot->GetElement();
            // Locked cells and pieces other than plain ones keep their colour, so the board's
            // moves must come from the rest.
            if (!piece || slot->IsExistProperty(PropertyType::Locked) || piece->GetType() != Type::Normal)
                continue;
            // Draws again while the new colour makes a match around the cell. After 101 draws the
            // last colour stays, so a crowded spot cannot hang the game.
            for (int attempt = 0; attempt <= 100; ++attempt) {
                piece->SetColor(SpawnManager::GetRandomColor(piece->Color()));
                if (slot->FindMatchesAround(2).empty())
                    break;
            }
        }
        if (IsMatchable())
            break;
    }
    // Asked once more, because the loop also ends when its passes are used up without a move.
    return IsMatchable();
}

// The pieces shrink away, change colour out of sight, and grow back.
Engine::Routine Playboard::ShufflingRoutine()
{
    if (m_screens)
        m_screens->OpenShuffling();
    co_await Seconds(0.5f);

    PlaySfx(&ContentsSetting::m_sfxUIShuffle);
    ScaleLoosePieces(0, Engine::Ease::InBack);
    // Longer than the 0.35 s of the shrinking, so the pieces are at scale 0 when their colours
    // change.
    co_await Seconds(0.5f);

    const bool hasMove = ShufflingImpl(false);
    ScaleLoosePieces(1, Engine::Ease::OutBack);
    co_await Seconds(0.3f);

    if (m_screens)
        m_screens->CloseShuffling();
    co_await Seconds(0.2f);

    if (hasMove) {
        m_combo = 0;
        SetMatchingState(PlayState::BurstButterfly);
    } else {
        // The reason is set before the state, because ContinueOfferRoutine reads it and for
        // ShufflingOver fails the level without an offer.
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->SetFailReason(FailReason::ShufflingOver);
        SetState(PlayState::MissionFailed);
    }
}

// Picks pieces by the same test as ShufflingImpl, so just those that may change colour shrink
// away. The two tests have to stay alike, or a piece would change in plain sight.
void Playboard::ScaleLoosePieces(float scale, Engine::Ease ease)
{
    for (Slot* slot : m_slotList) {
        Elements::Element* piece = slot->GetElement();
        if (!piece || slot->IsExistProperty(PropertyType::Locked) || piece->GetType() != Type::Normal)
            continue;
        piece->ResetAction();
        Engine::Tween(piece->Owner()).Scale(scale, 0.35f).Ease(ease);
    }
}

} // namespace ZorvKel3
