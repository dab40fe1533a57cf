#pragma once

#include <cstdint>
#include <random>

namespace tess {

// The game's one source of chance: uniform reals in [0, 1). The program seeds
// it from the clock once; tests give it a fixed seed.
class Random {
  public:
    virtual ~Random() = default;
    virtual double next() = 0;
};

// A Mersenne twister behind the Random interface.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_;
};

} // namespace tess
