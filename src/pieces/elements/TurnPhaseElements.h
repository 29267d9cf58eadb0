#pragma once

// The piece kinds that act in their own turn phase: colour-changing pieces, jumpers and time bombs. Each keeps a
// static busy flag that the turn polls once a frame while its work runs.

#include "pieces/elements/Changeable.h"
#include "pieces/elements/Jumper.h"
#include "pieces/elements/TimeBomb.h"
