// The trial frame "LensaTes.png" as the lens fitting reads it and the asset generator draws it:
// two round holes on the frame's middle line, each this share of the frame's width left and right
// of its centre, with this radius as a share of its height.
#pragma once

namespace lenslayout {

inline constexpr double kHoleSpread = 0.24;  // of the width, from the centre
inline constexpr double kHoleRadius = 0.36;  // of the height

}  // namespace lenslayout
