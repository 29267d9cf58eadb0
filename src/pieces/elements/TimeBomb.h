#pragma once

// A time bomb counts down one at the end of every turn; at zero the level is lost, unless the player clears it
// first. The count shows on its face and the bomb pulses harder, with a warning ring, over its last five turns.

#include "pieces/elements/Colorable.h"

#include <array>

namespace Engine {
class TextRenderer;
}

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Elements {

class TimeBomb : public Colorable {
public:
    // The count of a time bomb that the level has no rule for.
    static constexpr int DEFAULT_TIME = 15;
    static constexpr int WARNING_TIME = 5;

    // Counts every time bomb on the board down by one; the ones that reach zero go to the mission manager.
    static void UPDATE(Playboard& board);

    void OnCreate() override;
    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    bool Burst(int combo) override;
    bool UpdateMission() override;
    void Copy(const Element& source) override;

    int Time() const { return m_time; }
    // A new count, as the continue offer gives: the text spins and the bomb pulses.
    void SetTime(int time);
    // One turn down; false when the count has reached zero.
    bool UpdateTime();
    // The end of a bomb whose count ran out: it shakes, swells and bursts.
    Engine::Routine DoExplosion();
    bool IsWarning() const;

    void SetTextColors(const std::array<Engine::Color, COLORS>& colors) { m_textColors = colors; }

private:
    void ShowTime();
    void SetWarning(bool on);
    void Pulse(float scale);

    Engine::TextRenderer* m_countText = nullptr;
    Engine::Object* m_warning = nullptr;
    Engine::Object* m_blink = nullptr;
    std::array<Engine::Color, COLORS> m_textColors{};
    int m_time = 0;
};

} // namespace ZorvKel3::Elements
