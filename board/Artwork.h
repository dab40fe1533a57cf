#pragma once

#include <QImage>
#include <cstdint>

namespace tess {

// The two pictures the game carries inside itself instead of as files: the
// small logo dealt when nothing else is opened, and the strip of faces that
// blind panels show. Both are drawn by code the first time they are asked for
// and kept for the rest of the run; every run gives the same pixels. Call them
// after the QGuiApplication exists: the sealed face needs the font database.

// The 32 x 32 logo: "TSN" in yellow-to-red capitals over a green puzzle piece
// on a cyan ground.
QImage BuiltinPicture();
// Whether picture is that logo (or a copy sharing its pixels): pixel art,
// drawn at every size by taking the nearest pixel.
bool IsBuiltinPicture(const QImage& picture);

// The logo as the program's icon, size x size pixels: the same design on a
// ground with rounded corners and a transparent outside, the letters drawn
// from 32 pixels up.
QImage LogoIcon(int size);

// The 192 x 32 strip of the six blind faces; face n starts at x = 32 n and its
// 31 x 31 top-left square is what a blind panel shows. The faces, in order: a
// yellow question mark on blue, an orange question-mark block, a question mark
// carved in stone, a blurred white question mark on black, a red seal bearing
// the character 秘, and a coarse mosaic.
QImage BlindFaces();

// The randomness of the drawn pictures: fixed by its arguments, so a picture
// comes out the same on every run and every machine.

// A value in [0, 1) for the lattice point (x, y).
double NoiseHash(int x, int y, std::uint32_t seed);

// Smooth noise in [0, 1): NoiseHash values on a lattice `cell` pixels apart,
// blended across each cell. With a period of n > 0 the lattice repeats every n
// cells both ways, so a picture n x cell pixels wide tiles without a seam.
double ValueNoise(double x, double y, double cell, std::uint32_t seed, int period = 0);

} // namespace tess
