// Gradient noise for the generated textures: the classic 1985 lattice noise in
// two and three dimensions (256 gradients, lattice offset 4096) and the
// fractal sums the wood, earth and cloud textures are built from. Everything
// is in 32-bit floats so the patterns match what the texture formulas expect.
//
// The permutation and gradient tables are drawn once, on the first evaluation,
// from the game's random generator, and then only read; building them is
// thread-safe (a function-local static), so any thread may evaluate noise.
#pragma once

// Lattice noise at a point, about -1 ... 1; exactly 0 on the lattice points.
float noise2(float x, float y);
float noise3(float x, float y, float z);

// Sum over k = 0 ... octaves-1 of noise(point * beta^k) / alpha^k.
float fractal_noise2(float x, float y, float alpha, float beta, int octaves);
float fractal_noise3(float x, float y, float z, float alpha, float beta, int octaves);
