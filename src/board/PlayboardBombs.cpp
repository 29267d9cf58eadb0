// Line bombs, bombs and their combinations: each blast a routine that holds the special-bursting count while it
// runs, walks or covers its cells, nudges the pieces around it and shakes the board.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/elements/LineBomb.h"
#include "pieces/slots/Slot.h"

#include <array>

namespace ZorvKel3 {

using Piece = Elements::Element;
using Engine::NextFrame;
using Engine::Seconds;
using Slots::Dir;
using Slots::Slot;

namespace {

// The effect spawns 10 units further along z than the cell, so a cell at z 0 gets it at z 10. A
// missing prefab or cell makes the call do nothing, which lets the routines below pass an edge
// neighbour such as b->Top() unchecked.
void PlayFx(const Engine::Template* prefab, const Slot* slot, float scale)
{
    if (!prefab || !slot)
        return;
    const Engine::Vec3 at = slot->Position();
    ZorvFrame::ObjectPoolManager::InstantiateVfx(prefab, Engine::Vec3(at.x, at.y, at.z + 10), scale);
}

// Takes a pointer to a member of the settings, so one helper serves any prefab field that has
// Get(). Without settings the result is null, which PlayFx turns into no effect.
template <class Member>
const Engine::Template* Fx(Member member)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? (contents->*member).Get() : nullptr;
}

// Credits the cell with its piece's own destroy score and consumes the cell in the combination.
void ConsumeForCombination(Slot* slot)
{
    if (!slot)
        return;
    // Score and score colour are read before Combine, because the piece may no longer be in the
    // cell after it.
    if (const Piece* piece = slot->GetElement())
        slot->AddScore(piece->ScoreAtDestory(), piece->GetScoreColor());
    slot->Combine(ZorvKel3::Type::None);
}

// A line's flash, in the colour of the piece that drew it.
void PlayLineFx(bool horizontal, const Slot* slot, ElementColor color)
{
    if (slot)
        Piece::PlayElementBurstFx(
            Fx(horizontal ? &ContentsSetting::m_fxHLineBombBurstPrefab : &ContentsSetting::m_fxVLineBombBurstPrefab),
            slot, color);
}

// A missing or empty cell gives None. In the combinations this has to be asked before
// ConsumeForCombination, while the pieces are still there.
ElementColor ColorOf(const Slot* slot)
{
    const Piece* piece = slot ? slot->GetElement() : nullptr;
    return piece ? piece->Color() : ElementColor::None;
}

} // namespace

// Walks the cells that GetSlots yields for `dir`, bursting them in order. Rainbows are not burst
// here but appended to `rainbowSlots`, so the caller has to hand that list to
// ActivateReservedRainbows after its last line. The result is the whole line, including cells
// behind the point where the blast stopped; a null `slot` gives an empty one.
std::vector<Slot*> Playboard::ActivateLineBombImpl(Slot* slot, int dir, bool isFilled, std::vector<Slot*>& rainbowSlots)
{
    if (!slot)
        return {};
    const std::vector<Slot*> line = slot->GetSlots(static_cast<Dir>(dir), 0);
    bool fill = isFilled;
    bool stopped = false;
    for (Slot* cell : line) {
        if (stopped)
            break;
        // A bursting cell is passed over without ending the line: if the second of three cells is
        // bursting, the first and third are still handled. The skip comes before the stop tests
        // below, so such a cell cannot halt the blast either.
        if (cell->IsBursting())
            continue;
        // The flag is threaded through the line: what TryFill returns for this cell is what the
        // next one receives, so a cell can change whether the paint goes on.
        fill = cell->TryFill(fill);
        Piece* piece = cell->GetElement();
        if (!piece) {
            cell->Burst(true, 0);
        } else if (piece->GetType() == Type::Rainbow) {
            rainbowSlots.push_back(cell);
        } else {
            // The flag is down just for the length of the Burst call, so whatever reads it in
            // there sees false.
            piece->EnableBurstArround = false;
            // The type is kept in a local because Burst may recycle the piece, after which `piece`
            // must not be asked for it.
            const bool obstacle = piece->GetType() == Type::Obstacle;
            cell->Burst(true, 0);
            // The hit may have sent the piece back to its pool already.
            if (cell->GetElement() == piece)
                piece->EnableBurstArround = true;
            // An obstacle takes the hit and then ends the line. The lock is asked after the burst:
            // if the cell is still locked at that point, the line runs on.
            if (obstacle && !cell->IsLocked())
                stopped = true;
        }
        // Ruins halt the line behind their own cell, whatever it held. With ruins on the third
        // cell, the third is still handled and the fourth is not reached.
        if (cell->IsExistProperty(PropertyType::Ruins))
            stopped = true;
    }
    return line;
}

// Bursts the rainbows that a blast set aside, once its other cells are done. A cell where a row
// and a column cross can be listed twice, as the first pass leaves its rainbow unburst; the
// IsBursting test then drops the repeat while the cell is bursting. The list comes back empty.
void Playboard::ActivateReservedRainbows(std::vector<Slot*>& rainbowSlots)
{
    for (Slot* cell : rainbowSlots) {
        if (cell->IsBursting())
            continue;
        Piece* piece = cell->GetElement();
        // The piece may have left since the cell was listed. The cell is burst all the same, and
        // just the flag handling needs a piece.
        if (piece)
            piece->EnableBurstArround = false;
        cell->Burst(true, 0);
        if (piece && cell->GetElement() == piece)
            piece->EnableBurstArround = true;
    }
    rainbowSlots.clear();
}

// Nudges the pieces on both sides of a line: left and right of a vertical one, above and below a
// horizontal one. The delay grows with the index, so the order of `pivotList` shapes the ripple:
// index 0 moves at once, index 3 after three delays. Callers append one arm after the other, so
// after a pivot and a left arm of three cells the right arm starts at index 4.
void Playboard::PushBackElements(bool isVertical, const std::vector<Slot*>& pivotList)
{
    for (size_t index = 0; index < pivotList.size(); ++index) {
        const float delay = static_cast<float>(index) * ELEMENT_PUSH_BACK_DELAY;
        const Slot* cell = pivotList[index];
        const Slot* first = cell->Item(isVertical ? Dir::L : Dir::T);
        const Slot* second = cell->Item(isVertical ? Dir::R : Dir::B);
        if (first && first->GetElement())
            first->GetElement()->PushBack(isVertical ? Direction::Lt : Direction::Up, delay);
        if (second && second->GetElement())
            second->GetElement()->PushBack(isVertical ? Direction::Rt : Direction::Dn, delay);
    }
}

// Pushes each piece away from `pivot` along the vector between the two cells, all without delay.
// The vector is not normalised, so a piece twice as far away gets one twice as long.
void Playboard::PushBackElements(const Slot* pivot, const std::vector<Slot*>& pivotList)
{
    for (const Slot* cell : pivotList) {
        if (Piece* piece = cell->GetElement())
            piece->PushBack(cell->Position() - pivot->Position(), 0);
    }
}

void Playboard::Shake(float power)
{
    StartRoutine(ShakeRoutine(power));
}

// Shifts the bodies of all pieces by one common offset per frame, for six frames, so the board
// jumps as a whole. Shake starts this and returns, so the blasts do not wait for it.
Engine::Routine Playboard::ShakeRoutine(float power)
{
    Engine::Random& random = Engine::Random::Game();
    for (int frame = 0; frame < 6; ++frame) {
        // Sign and size are drawn apart for each axis: a power of 0.05 gives sizes between 0.02
        // and 0.05, to either side. The max keeps the upper bound from falling below the lower one
        // when the power is under 0.02.
        const float x = (random.Range(0, 2) == 1 ? -1.0f : 1.0f) * random.Range(0.02f, std::max(power, 0.02f));
        const float y = (random.Range(0, 2) == 1 ? -1.0f : 1.0f) * random.Range(0.02f, std::max(power, 0.02f));
        for (Slot* slot : m_slotList) {
            if (Piece* piece = slot->GetElement()) {
                Engine::Object& body = piece->Body();
                // The offset replaces x and y instead of being added to them, so the frames do not
                // add up to a drift. The depth is kept.
                body.SetLocalPosition(Engine::Vec3(x, y, body.LocalPosition().z));
            }
        }
        co_await NextFrame();
    }
    // The cells are asked anew for their pieces, since six frames may have changed what they hold.
    for (Slot* slot : m_slotList) {
        if (Piece* piece = slot->GetElement(); piece && &piece->Body() != &piece->Owner())
            piece->Body().SetLocalPosition(piece->DefBodyPosition());
    }
}

void Playboard::ActivateLineBomb(Slot* slot, Type type, ElementColor color)
{
    if (slot)
        StartRoutine(LineBombRoutine(slot, type, color));
}

// Blasts both arms outwards from `pivot`, which must not be null; ActivateLineBomb sees to that.
// The special-bursting count stays up through the closing wait, not just while the cells are being
// burst.
Engine::Routine Playboard::LineBombRoutine(Slot* pivot, Type type, ElementColor color)
{
    IncSpecialBursting();
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), pivot, 1.5f);
    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    // Any type other than HorLineBomb is drawn and blasted as a vertical line.
    const bool horizontal = type == Type::HorLineBomb;
    PlayLineFx(horizontal, pivot, color);
    Shake(0.05f);

    const bool fill = pivot->IsExistProperty(PropertyType::Fill);
    std::vector<Slot*> rainbows;
    m_tempSlotList.clear();
    // The pivot leads the list so that its own side neighbours are nudged first. It is not burst
    // here, as the arms start from its neighbours.
    m_tempSlotList.push_back(pivot);
    for (const Dir dir : horizontal ? std::array{Dir::L, Dir::R} : std::array{Dir::T, Dir::B}) {
        const std::vector<Slot*> line = ActivateLineBombImpl(pivot->Item(dir), static_cast<int>(dir), fill, rainbows);
        m_tempSlotList.insert(m_tempSlotList.end(), line.begin(), line.end());
    }
    PushBackElements(!horizontal, m_tempSlotList);
    // This list is a member shared with the other line routines, so its contents must not be
    // expected to survive a co_await.
    m_tempSlotList.clear();
    // Both arms reserve into one list, so no rainbow goes off before the two lines are finished.
    ActivateReservedRainbows(rainbows);
    co_await Seconds(BOMBS_LINE_DURATION);
    DecSpecialBursting();
}

void Playboard::ActivateCrossedLineBomb()
{
    StartRoutine(CrossedLineBombRoutine());
}

// Blasts the row and the column through the second swapped piece's cell. Both cells come from the
// swapped pieces instead of a parameter, so those have to be set and still sit in cells when this
// runs.
Engine::Routine Playboard::CrossedLineBombRoutine()
{
    IncSpecialBursting();
    Slot* a = m_swap1stElement ? m_swap1stElement->GetSlot() : nullptr;
    Slot* b = m_swap2ndElement ? m_swap2ndElement->GetSlot() : nullptr;
    // The count is already up, so this exit has to lower it again; otherwise the board would go on
    // counting a blast that never took place.
    if (!a || !b) {
        DecSpecialBursting();
        co_return;
    }
    // Each line in the colour of the piece that lay along it.
    ElementColor rowColor = ElementColor::None;
    ElementColor columnColor = ElementColor::None;
    // The colours have to be read before the cells are consumed. With a vertical bomb in `a` and a
    // horizontal one in `b`, the row takes b's colour and the column a's. Just a's type decides,
    // and if it is no line bomb both colours stay None.
    if (a->GetElement() && b->GetElement()) {
        if (a->GetElement()->GetType() == Type::VerLineBomb) {
            rowColor = ColorOf(b);
            columnColor = ColorOf(a);
        } else if (a->GetElement()->GetType() == Type::HorLineBomb) {
            rowColor = ColorOf(a);
            columnColor = ColorOf(b);
        }
    }
    ConsumeForCombination(a);
    ConsumeForCombination(b);
    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), b, 2);
    // From here on the routine holds cells, not pieces, because the pieces were consumed above.
    co_await Seconds(0.1f);

    PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
    PlayLineFx(true, b, rowColor);
    PlayLineFx(false, b, columnColor);
    Shake(0.1f);
    a->ApplyScore();
    b->ApplyScore();
    std::vector<Slot*> rainbows;
    // The row comes first, then the column. Each has its own push and starts with an empty list,
    // so the column's delays count from zero again.
    for (const bool vertical : {false, true}) {
        const bool fill = b->IsExistProperty(PropertyType::Fill);
        m_tempSlotList.clear();
        for (const Dir dir : vertical ? std::array{Dir::T, Dir::B} : std::array{Dir::L, Dir::R}) {
            const std::vector<Slot*> line = ActivateLineBombImpl(b->Item(dir), static_cast<int>(dir), fill, rainbows);
            m_tempSlotList.insert(m_tempSlotList.end(), line.begin(), line.end());
        }
        PushBackElements(vertical, m_tempSlotList);
        m_tempSlotList.clear();
    }
    ActivateReservedRainbows(rainbows);
    co_await Seconds(BOMBS_LINE_DURATION);
    DecSpecialBursting();
}

// The colour is copied before the routine starts, so the routine never touches the bomb piece. A
// null bomb just means no colour.
void Playboard::ActivateBomb(Slot* slot, Elements::Bomb* bomb)
{
    if (slot)
        StartRoutine(BombRoutine(slot, bomb ? bomb->Color() : ElementColor::None));
}

Engine::Routine Playboard::BombRoutine(Slot* bombSlot, ElementColor color)
{
    IncSpecialBursting();
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        PlayFx(contents->GetNormalBombBustFxPrefab(color), bombSlot, 1);
    PlaySfx(&ContentsSetting::m_sfxElementNBombBurst);
    Shake(0.05f);
    co_await Seconds(0.1f);

    // Read after the wait, so the paint that counts is the one on the cell at the moment of the
    // blast.
    const bool fill = bombSlot->IsExistProperty(PropertyType::Fill);
    BlastAround(bombSlot, fill);
    co_await Seconds(BOMBS_DURATION);
    DecSpecialBursting();
}

// A plain bomb's blast around `centre`: every cell in reach bursts (a rainbow there is set off instead), the paint
// spreads with it when `isFill`, and the pieces around are pushed back.
void Playboard::BlastAround(Slot* centre, bool isFill)
{
    std::vector<Slot*> rainbows;
    for (Slot* cell :
         centre->GetSlotsWithLookUp(Elements::Bomb::NORMAL_EFFECTIVE_RANGE, Elements::Bomb::s_normalEffectiveRange)) {
        // Cells that are bursting, or whose piece is, are left out altogether and get no paint
        // from this blast. DestroyerRoutine relies on it: it marks its waiting bombs that way so
        // that a neighbour's blast does not set them off early.
        if (cell->IsBursting() || cell->IsElementBrusting())
            continue;
        // Paint goes on before the rainbow test, so the cell of a reserved rainbow is painted too.
        if (isFill)
            cell->Fill(0);
        const Piece* piece = cell->GetElement();
        if (piece && piece->GetType() == Type::Rainbow)
            rainbows.push_back(cell);
        else
            cell->Burst(true, 0);
    }
    ActivateReservedRainbows(rainbows);
    // The push has a lookup table of its own, apart from the blast's. It runs last, so it nudges
    // what the cells hold after the bursts.
    PushBackElements(centre, centre->GetSlotsWithLookUp(5, Elements::Bomb::s_normalPushRange));
}

void Playboard::ActivateCombinedNormalBombs(Slot* slot)
{
    if (slot)
        StartRoutine(CombinedNormalBombsRoutine(slot));
}

Engine::Routine Playboard::CombinedNormalBombsRoutine(Slot* pivot)
{
    IncSpecialBursting();
    Slot* a = m_swap1stElement ? m_swap1stElement->GetSlot() : nullptr;
    Slot* b = m_swap2ndElement ? m_swap2ndElement->GetSlot() : nullptr;
    if (!a || !b) {
        DecSpecialBursting();
        co_return;
    }
    // The double effect is drawn in the colour of the first swapped piece, which has to be read
    // before that piece is consumed.
    const ElementColor color = a->GetElement() ? a->GetElement()->Color() : ElementColor::None;
    ConsumeForCombination(a);
    ConsumeForCombination(b);
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), b, 2.5f);
    // Paint under either cell is enough for the whole area. The flag and the target list are both
    // settled before the waits, so the cells that blink are the ones that are hit.
    const bool fill = a->IsExistProperty(PropertyType::Fill) || b->IsExistProperty(PropertyType::Fill);
    const std::vector<Slot*> targets =
        b->GetSlotsWithLookUp(Elements::Bomb::DOUBLE_EFFECTIVE_RANGE, Elements::Bomb::s_doubleEffectiveRange);
    for (Slot* cell : targets)
        cell->ActivateBlink(0.25f, false);
    // The blink starts at once, the double bomb's effect follows after 0.1 seconds and the cells
    // burst after 0.2.
    co_await Seconds(0.1f);

    if (const ContentsSetting* contents = ContentsSetting::Instance())
        PlayFx(contents->GetDoubleBombBustFxPrefab(color), b, 1);
    PlaySfx(&ContentsSetting::m_sfxElementDBombBurst);
    co_await Seconds(0.1f);

    PlaySfx(&ContentsSetting::m_sfxElementDBombBurst);
    Shake(0.1f);
    std::vector<Slot*> rainbows;
    for (Slot* cell : targets) {
        const Piece* piece = cell->GetElement();
        if (piece && piece->GetType() == Type::Rainbow) {
            rainbows.push_back(cell);
            continue;
        }
        cell->Burst(true, 0);
        if (fill)
            cell->Fill(0);
    }
    PushBackElements(pivot, pivot->GetSlotsWithLookUp(9, Elements::Bomb::s_doublePushRange));
    ActivateReservedRainbows(rainbows);
    co_await Seconds(BOMBS_DURATION);
    DecSpecialBursting();
    co_await NextFrame();
}

// The argument is not used, because the routine finds both cells through the swapped pieces.
void Playboard::ActivateNormalAndLineBombs(Slot* /*slot*/)
{
    StartRoutine(NormalAndLineBombsRoutine());
}

// Blasts three rows and three columns centred on the second swapped piece's cell, whichever of the
// two held the bomb. With that cell at column 4, row 4, these are rows 3 to 5 and columns 3 to 5.
Engine::Routine Playboard::NormalAndLineBombsRoutine()
{
    IncSpecialBursting();
    Slot* a = m_swap1stElement ? m_swap1stElement->GetSlot() : nullptr;
    Slot* b = m_swap2ndElement ? m_swap2ndElement->GetSlot() : nullptr;
    if (!a || !b) {
        DecSpecialBursting();
        co_return;
    }
    const bool fill = b->IsExistProperty(PropertyType::Fill);
    // If `a` does not hold the bomb, `b` is taken to hold it.
    const bool bombInA = a->GetElement() && a->GetElement()->GetType() == Type::Bomb;
    const ElementColor bombColor = ColorOf(bombInA ? a : b);
    const ElementColor lineColor = ColorOf(bombInA ? b : a);
    ConsumeForCombination(a);
    ConsumeForCombination(b);
    PlaySfx(&ContentsSetting::m_sfxElementNBombBurst);
    PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), b, 1.5f);
    // The centre lines in one colour, the lines beside them in the other.
    const std::array<std::pair<Slot*, ElementColor>, 3> rows{
        {{b, bombColor}, {b->Top(), lineColor}, {b->Bottom(), lineColor}}};
    // The columns use the colours the other way round. A red bomb with a blue line bomb gives a
    // red centre row between blue ones, and a blue centre column between red ones.
    const std::array<std::pair<Slot*, ElementColor>, 3> columns{
        {{b, lineColor}, {b->Left(), bombColor}, {b->Right(), bombColor}}};
    for (const auto& [cell, color] : rows) {
        PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
        PlayLineFx(true, cell, color);
    }
    for (const auto& [cell, color] : columns) {
        PlaySfx(&ContentsSetting::m_sfxElementLBombBurst);
        PlayLineFx(false, cell, color);
    }
    co_await Seconds(0.1f);

    PlaySfx(&ContentsSetting::m_sfxElementDBombBurst);
    for (Slot* cell : {b->Top(), b->Bottom(), b->Left(), b->Right()})
        PlayFx(Fx(&ContentsSetting::m_fxCommonBombBurstPrefab), cell, 1);
    Shake(0.2f);
    co_await Seconds(0.1f);

    a->ApplyScore();
    b->ApplyScore();
    std::vector<Slot*> rainbows;
    // Runs one line of the blast both ways from `from`; a null `from`, as beside the board's edge,
    // does nothing. With `collect` the cells also go to the shared list for a push. The outer
    // lines ask for that, while the middle row and column just burst.
    auto walk = [&](Slot* from, Dir first, Dir second, bool collect) {
        if (!from)
            return;
        for (const Dir dir : {first, second}) {
            const std::vector<Slot*> line = ActivateLineBombImpl(from, static_cast<int>(dir), fill, rainbows);
            if (collect)
                m_tempSlotList.insert(m_tempSlotList.end(), line.begin(), line.end());
        }
    };
    m_tempSlotList.clear();
    walk(b->Top(), Dir::L, Dir::R, true);
    PushBackElements(false, m_tempSlotList);
    // Without emptying the list between lines, the next push would nudge this row's neighbours
    // again and start its own delays late.
    m_tempSlotList.clear();
    // The middle row and column start from a neighbour and run back through the centre; at the board's edge,
    // where that neighbour is missing, they start from the centre, so that no line of the blast is left out.
    if (b->Right())
        walk(b->Right(), Dir::L, Dir::R, false);
    else
        walk(b, Dir::L, Dir::NONE, false);
    walk(b->Bottom(), Dir::L, Dir::R, true);
    PushBackElements(false, m_tempSlotList);
    m_tempSlotList.clear();
    walk(b->Left(), Dir::T, Dir::B, true);
    PushBackElements(true, m_tempSlotList);
    if (b->Top())
        walk(b->Top(), Dir::T, Dir::B, false);
    else
        walk(b, Dir::B, Dir::NONE, false);
    m_tempSlotList.clear();
    walk(b->Right(), Dir::T, Dir::B, true);
    PushBackElements(true, m_tempSlotList);
    m_tempSlotList.clear();
    ActivateReservedRainbows(rainbows);
    co_await Seconds(BOMBS_LINE_DURATION);
    DecSpecialBursting();
}

} // namespace ZorvKel3
