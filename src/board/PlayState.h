#pragma once

// The states of a turn, what a touch on the board does, and why a level is lost.

#include "content/ZorvKel3.h"

namespace ZorvKel3 {

enum class PlayState : int {
    None = -1,
    Prepare = 0,
    Briefing = 1,
    ApplyBooster = 2,
    Guide = 3,
    Ready = 4,
    Shuffling = 5,
    Switching = 6,
    Slimer = 7,
    Matching = 8,
    Combine = 9,
    Bursting = 10,
    Explosion = 11,
    ApplyChange = 12,
    Drop = 13,
    Collect = 14,
    BurstButterfly = 15,
    Moving = 16,
    Changeable = 17,
    ColorChanger = 18,
    Jumping = 19,
    SpawnJumper = 20,
    TimeBomb = 21,
    Breeding = 22,
    Mission = 23,
    Cheering = 24,
    Intruder = 25,
    Clear = 26,
    BurstBombs = 27,
    BonusTime = 28,
    MissionClear = 29,
    MissionFailed = 30,
    LevelClear = 31,
    LevelFailed = 32,
    _MAX = 33,
};

enum class TouchState : int { Switching = 0, ItemUse = 1, ThrowSlimer = 2, NotTouch = 3 };

enum class FailReason : int { None = 0, Limit_Move = 1, TimeBombOver = 2, ShufflingOver = 3 };

} // namespace ZorvKel3
