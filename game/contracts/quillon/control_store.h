#pragma once
// Where the control record is kept between runs. One small unit, so the place can change
// without touching the record's users: the record is 16 little-endian 32-bit words.
#include <array>
#include <cstdint>

namespace quillon {

using ControlWords = std::array<int32_t, 16>;

// False when nothing was stored yet (or what was stored is not a control record).
bool LoadControlRecord(ControlWords& words);
bool SaveControlRecord(const ControlWords& words);

}  // namespace quillon
