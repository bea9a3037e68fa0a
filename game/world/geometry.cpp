/*
 * Turns whole-degree angles into fixed-length vectors and point pairs back into angles, using two
 * lookup tables. AngleVector rotates the angle a quarter turn and picks one of eight octants;
 * there the major component is ±240 and the minor comes from kMinor. AngleOf finds the octant from
 * the signs of dx and dy and the degree count from the ratio |dx|/|dy| looked up in kRatio.
 */
#include "world/geometry.h"

#include <cstdlib>

namespace {

// The minor component of the 240-long vector, per degree 0..45 of the octant.
constexpr int kMinor[46] = {0,   1,   9,   12,  14,  19,  23,  27,  31,  37,  41,  44,
                            49,  56,  59,  60,  67,  72,  78,  81,  83,  90,  95,  100,
                            105, 109, 116, 123, 127, 131, 136, 143, 146, 154, 158, 170,
                            174, 176, 182, 192, 199, 207, 217, 221, 228, 240};

// Ratios of the horizontal to the vertical distance, one per degree from the vertical.
constexpr float kRatio[91] = {
    0.0f,  0.01f, 0.03f, 0.05f, 0.06f, 0.08f, 0.1f,  0.12f, 0.14f, 0.15f, 0.17f, 0.19f, 0.21f,
    0.23f, 0.24f, 0.26f, 0.28f, 0.3f,  0.32f, 0.34f, 0.36f, 0.38f, 0.4f,  0.42f, 0.44f, 0.46f,
    0.48f, 0.51f, 0.53f, 0.55f, 0.57f, 0.6f,  0.62f, 0.64f, 0.67f, 0.7f,  0.72f, 0.75f, 0.78f,
    0.8f,  0.83f, 0.86f, 0.9f,  0.93f, 0.96f, 1.0f,  1.03f, 1.07f, 1.1f,  1.15f, 1.19f, 1.2f,
    1.27f, 1.32f, 1.37f, 1.4f,  1.48f, 1.53f, 1.6f,  1.66f, 1.7f,  1.8f,  1.88f, 1.9f,  2.0f,
    2.1f,  2.2f,  2.3f,  2.4f,  2.6f,  2.7f,  2.9f,  3.0f,  3.2f,  3.4f,  3.7f,  4.0f,  4.3f,
    4.7f,  5.0f,  5.6f,  6.3f,  7.1f,  8.0f,  9.0f,  11.0f, 14.0f, 19.0f, 28.0f, 57.0f, 10000.0f};

// Degrees from the vertical of a ratio; beyond the table the direction is horizontal.
int RatioDegrees(float ratio) {
  // Gives the index before the first entry larger than the ratio; for example, 1.0 passes entry 45
  // (also 1.0) and stops at entry 46, giving 45.
  for (int k = 0; k < 91; ++k)
    if (ratio < kRatio[k]) return k - 1;
  return 89;
}

}  // namespace

Vector AngleVector(int angle) {
  // Normalises to 0..359 for negative and large inputs alike; -90 becomes 270.
  angle %= 360;
  if (angle < 0) angle += 360;
  int t = angle + 90;
  if (t > 360) t = std::abs(t - 360);
  // Example: angle 0 gives t = 90, so {240, kMinor[0]} = {240, 0}; angle 90 gives t = 180, so {0,
  // -240}, pointing up.
  if (t <= 45) return {kMinor[t], 240};
  if (t <= 90) return {240, kMinor[90 - t]};
  if (t <= 135) return {240, -kMinor[t - 90]};
  if (t <= 180) return {kMinor[180 - t], -240};
  if (t <= 225) return {-kMinor[t - 180], -240};
  if (t <= 270) return {-240, -kMinor[270 - t]};
  if (t <= 315) return {-240, kMinor[t - 270]};
  return {-kMinor[360 - t], 240};
}

int AngleOf(int x0, int y0, int x1, int y1) {
  // A zero target coordinate is counted as 1 before the distances are taken.
  if (x1 == 0) x1 = 1;
  if (y1 == 0) y1 = 1;
  int dx = x1 - x0;
  int dy = y1 - y0;
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return dy > 0 ? 270 : 90;
  if (dy == 0) return dx > 0 ? 0 : 180;
  int k = RatioDegrees(static_cast<float>(std::abs(dx)) / static_cast<float>(std::abs(dy)));
  // Example: (0, 0) to (10, -10) has ratio 1.0, so k = 45, and the result is |45 - 89| = 44.
  if (dx > 0 && dy < 0) return std::abs(k - 89);
  if (dx < 0 && dy < 0) return k + 89;
  if (dx < 0) return std::abs(k - 89) + 180;
  return k + 270;
}
