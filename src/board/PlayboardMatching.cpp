// The match search, the combo and the score.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "framework/core/Options.h"
#include "framework/sound/SoundManager.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/Slot.h"
#include "services/SystemConfigure.h"

#include <algorithm>

namespace ZorvKel3 {

namespace {

using Slots::Slot;
using Cells = std::vector<Slot*>;

// A partner list of one cell is no run.
void DropSingle(Cells& list)
{
    if (list.size() <= 1)
        list.clear();
}

bool Contains(const Cells& list, const Slot* slot)
{
    return std::ranges::find(list, slot) != list.end();
}

} // namespace

// Searches the whole board. The search only marks cells; BurstSlots later reads those marks and
// does the bursting.
bool Playboard::DoMatching()
{
    return DoMatching(m_slotList);
}

// Tries one kind of match at a time over all the cells, so a kind earlier in the type list claims
// its cells before a later one. Only cells with the matching check set can be pivots, and every
// cell given loses it at the end; it must be set again before a cell can start another match.
// Returns whether any match was found.
bool Playboard::DoMatching(const std::vector<Slots::Slot*>& slots)
{
    m_isSpecialMatching = false;
    bool found = false;
    Cells hor;
    Cells ver;
    for (const Type kind : Elements::Element::GetMatchableTypes()) {
        for (Slot* pivot : slots) {
            // A cell that a flying effect aims at takes no part in a match, so none can form around it.
            if (!pivot->IsMatchingCheck() || pivot->IsElementMoving() || pivot->IsElementBrusting() ||
                pivot->IsTargeted() || !pivot->IsMatchable())
                continue;
            pivot->FindHorMatchableSlots(hor);
            pivot->FindVerMatchableSlots(ver);
            // On success hor holds the whole match, pivot and vertical partners included, so the
            // loops below need only that list.
            if (!CollectMatchableElements(pivot, kind, hor, ver))
                continue;
            bool hasFill = false;
            for (Slot* slot : hor) {
                // Taking the check away stops these cells from being pivots again for a later
                // kind, while the burst mark queues them for BurstSlots.
                slot->SetIsMatchingCheck(false);
                slot->SetIsMatchBrust(true);
                hasFill |= slot->IsExistProperty(PropertyType::Fill);
            }
            // One filled cell is enough to spread the fill to the rest of the match. The scan
            // finishes first, because the filled cell may come last.
            if (hasFill) {
                for (Slot* slot : hor) {
                    if (!slot->IsExistProperty(PropertyType::Fill))
                        slot->Fill(0);
                }
            }
            if (kind != Type::Normal)
                m_isSpecialMatching = true;
            found = true;
        }
    }
    for (Slot* slot : slots)
        slot->SetIsMatchingCheck(false);
    return found;
}

// Both lists hold partners without the pivot, so each threshold is one less than the run it stands
// for. A list that falls short on its own but has two or more cells still joins the match; a
// single stray cell is dropped.
bool Playboard::CollectMatchableElements(Slots::Slot* pivot, Type kind, std::vector<Slots::Slot*>& hor,
                                         std::vector<Slots::Slot*>& ver)
{
    switch (kind) {
    case Type::Rainbow:
        // Four partners plus the pivot make five in a line. With four across and one down, the one
        // is dropped and five cells match; with two down, all seven do.
        if (hor.size() < 4 && ver.size() < 4)
            return false;
        DropSingle(hor.size() >= 4 ? ver : hor);
        SetSpecailElement(pivot, Type::Rainbow, hor, ver);
        return true;
    case Type::Bomb:
        // Two partners each way make a corner, T or cross of at least five cells.
        if (hor.size() < 2 || ver.size() < 2)
            return false;
        SetSpecailElement(pivot, Type::Bomb, hor, ver);
        return true;
    case Type::VerLineBomb:
        // Three partners make a run of four. A vertical run yields the horizontal line bomb, and
        // the horizontal run below yields the vertical one.
        if (ver.size() < 3)
            return false;
        DropSingle(hor);
        SetSpecailElement(pivot, Type::HorLineBomb, hor, ver);
        return true;
    case Type::HorLineBomb:
        if (hor.size() < 3)
            return false;
        DropSingle(ver);
        SetSpecailElement(pivot, Type::VerLineBomb, hor, ver);
        return true;
    case Type::Butterfly: {
        if (hor.empty() || ver.empty())
            return false;
        const Cells square = pivot->FindSquareMatches(ElementColor::None);
        if (square.empty())
            return false;
        // Square cells already in a run are skipped, so they are not listed twice.
        for (Slot* slot : square) {
            if (!Contains(hor, slot) && !Contains(ver, slot))
                hor.push_back(slot);
        }
        SetSpecailElement(pivot, Type::Butterfly, hor, ver);
        return true;
    }
    case Type::Normal: {
        // Exactly two partners in one direction make a plain run of three. No special is reserved,
        // and any earlier reservation on the pivot is cleared.
        if (hor.size() != 2 && ver.size() != 2)
            return false;
        if (hor.size() != 2)
            DropSingle(hor);
        DropSingle(ver);
        pivot->SetReservedElementType(Type::None);
        hor.push_back(pivot);
        hor.insert(hor.end(), ver.begin(), ver.end());
        FeedToPredator(pivot, hor);
        return true;
    }
    default:
        return false;
    }
}

void Playboard::SetSpecailElement(Slots::Slot* pivot, Type special, std::vector<Slots::Slot*>& hor,
                                  std::vector<Slots::Slot*>& ver)
{
    // The merge must come first, since the pull, the feeding and the receiver search all work on
    // the full match.
    hor.push_back(pivot);
    hor.insert(hor.end(), ver.begin(), ver.end());
    Suction(pivot, hor);
    FeedToPredator(pivot, hor);
    if (ContentsSetting* contents = ContentsSetting::Instance())
        contents->PlayCombineSfx(special);

    auto canReceive = [](const Slot* slot) {
        const Elements::Element* piece = slot->GetElement();
        return piece && piece->IsBurstable();
    };
    Slot* receiver = nullptr;
    // The pivot is preferred, unless its piece is missing, not burstable or changeable. Otherwise
    // the first burstable piece in list order takes the special: horizontal partners, then the
    // pivot, then vertical ones. If there is none, the cells still match but no special is
    // reserved.
    if (canReceive(pivot) && !pivot->GetElement()->IsChangaeble())
        receiver = pivot;
    else if (const auto first = std::ranges::find_if(hor, canReceive); first != hor.end())
        receiver = *first;
    if (!receiver)
        return;
    receiver->SetReservedElementType(special);
    receiver->SetReservedElementColor(pivot->GetElement()->Color());
}

void Playboard::Suction(Slots::Slot* pivot, std::vector<Slots::Slot*>& match)
{
    if (!pivot)
        return;
    std::vector<Engine::Object*> pulled;
    for (Slot* slot : match) {
        Elements::Element* piece = slot->GetElement();
        if (!piece)
            continue;
        // Each cell with a piece counts as combined, even if the checks below keep it from being
        // pulled.
        slot->SetIsCombined(true);
        if (!slot->IsNowItemDrop())
            continue;
        // Specials and slimers blink and lift where they are; plain pieces, jumpers and changeable
        // ones are gathered and drawn to the pivot together.
        switch (piece->GetType()) {
        case Type::HorLineBomb:
        case Type::VerLineBomb:
        case Type::Bomb:
        case Type::Rainbow:
        case Type::Slimer:
            slot->ActivateBlink(0.4f, true);
            piece->LiftForSuction();
            break;
        case Type::Normal:
        case Type::Jumper:
        case Type::Changeable:
            slot->ActivateBlink(0.4f, true);
            piece->SetDestroyInfo(false);
            pulled.push_back(&piece->Body());
            break;
        default:
            break;
        }
    }
    Elements::Element::Suction(pivot->Position(), pulled);
}

bool Playboard::FeedToPredator(Slots::Slot* pivot, std::vector<Slots::Slot*>& match)
{
    // The pivot's slimer has priority, then the first one in the match; just one is fed, with the
    // whole match. An empty cell is harmless here, as the cast of a null pointer gives null.
    auto* slimer = pivot ? dynamic_cast<Elements::Slimer*>(pivot->GetElement()) : nullptr;
    for (auto at = match.begin(); !slimer && at != match.end(); ++at)
        slimer = dynamic_cast<Elements::Slimer*>((*at)->GetElement());
    if (!slimer)
        return false;
    slimer->Feed(match);
    return true;
}

bool Playboard::BurstSlots()
{
    return BurstSlots(m_slotList);
}

bool Playboard::BurstSlots(const std::vector<Slots::Slot*>& slots)
{
    bool burst = false;
    // Bombs go first, in a pass of their own. The mark is cleared before each burst, so the second
    // pass skips them and takes the remaining marked cells, with or without a piece.
    for (Slot* slot : slots) {
        const Elements::Element* piece = slot->GetElement();
        if (slot->IsMatchBrust() && piece && piece->IsBomb()) {
            slot->SetIsMatchBrust(false);
            slot->Burst(false, 0);
            burst = true;
        }
    }
    for (Slot* slot : slots) {
        if (slot->IsMatchBrust()) {
            slot->SetIsMatchBrust(false);
            slot->Burst(false, 0);
            burst = true;
        }
    }
    return burst;
}

void Playboard::IncCombo(bool playSfx)
{
    ContentsSetting* contents = ContentsSetting::Instance();
    // The sound is chosen before the count goes up, so the first step of a combo uses index 0.
    if (playSfx && contents)
        PlaySfx(contents->GetComboDropSfx(m_combo));
    ++m_combo;
    if (ZorvFrame::SystemConfigure::IsValidInstance())
        ZorvFrame::SystemConfigure::Instance()->HapticNormal();
    EventMessenger::Broadcast(Message::ActivateCombo);
}

void Playboard::ComboText()
{
    if (m_combo < COMBO_EXCITED)
        return;
    // Counts from the threshold and stops at 5: a combo at the threshold gives 0, and one seven
    // above it still gives 5.
    const int index = std::min(m_combo - COMBO_EXCITED, 5);
    if (ContentsSetting* contents = ContentsSetting::Instance()) {
        PlaySfx(contents->GetComboUIFx(index));
        PlaySfx(contents->GetComboVoice(index));
    }
    if (!ZorvFrame::Options::IsExcitedOnlySound())
        EventMessenger::Broadcast(Message::ActivateExcitedNoti);
}

void Playboard::AddScore(int score)
{
    m_gameScore += score;
    EventMessenger::Broadcast(Message::UpdateScore);
}

void Playboard::AddScore(int score, Slots::Slot* /*slot*/, Engine::Color /*color*/)
{
    // The combo multiplies from 2 on: 60 points at combo 3 add 180, while at combo 0 or 1 they add
    // 60. The shorter overload adds its points unmultiplied.
    if (m_combo >= 2)
        score *= m_combo;
    m_gameScore += score;
    EventMessenger::Broadcast(Message::UpdateScore);
}

void Playboard::FinalizeScore()
{
    // The highest threshold is tested first, and one star is the least a finished level gives,
    // whatever the score.
    if (m_gameScore >= m_levelData.Star3Score())
        m_stars = 3;
    else if (m_gameScore >= m_levelData.Star2Score())
        m_stars = 2;
    else
        m_stars = 1;
}

int Playboard::CalcBonusScore() const
{
    // Also keeps the division below from dividing by zero.
    if (m_moves < 1)
        return 0;
    int bonus = 0;
    const int star3 = m_levelData.Star3Score();
    // Splits the gap to three stars over the moves left and adds a tenth. A gap of 6000 with 7
    // moves gives 857 by whole division, then 942, and 940 once rounded down to tens.
    if (m_gameScore < star3)
        bonus = static_cast<int>(static_cast<float>((star3 - m_gameScore) / m_moves) * 1.1f);
    else if (m_maxMoves > 0) // a level may give no move limit
        bonus = m_levelData.Star1Score() / m_maxMoves;
    return bonus / 10 * 10;
}

} // namespace ZorvKel3
