#pragma once
// A seeded stream of hostile input for the whole program: every key code the
// program knows and random ones, mouse presses, drags, releases and wheel
// steps anywhere (and a little beyond the screen), and resizes from 1x1 to
// 300x120. The same seed gives the same stream; the fuzz test's regression
// seeds replay streams of this generator as it is, so a change to it must
// find them anew.
#include "framework/platform/Platform.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class RandomInput {
public:
    explicit RandomInput(std::uint64_t seed);

    // The next event for a screen of that size.
    PlatformEvent next(TPoint screen);
    // Uniform in [lo, hi].
    int between(int lo, int hi);
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // The keys that end the program are kept rare, so that a run gets deep
    // into the program before it starts anew.
    double quitKeyChance = 1.0 / 25000;

    struct Counts {
        long keys = 0, knownKeys = 0, randomKeys = 0, quitKeys = 0;
        long presses = 0, drags = 0, moves = 0, releases = 0, wheels = 0;
        long resizes = 0;
        long total() const { return keys + presses + drags + moves + releases + wheels + resizes; }
    };
    const Counts& counts() const { return counts_; }
    // Resizes that reached each corner of the range, and the extremes.
    int smallestArea = 1 << 30, largestArea = 0;
    TPoint smallest, largest;

    static const std::vector<TKeyCode>& knownKeys();
    static std::string describe(const PlatformEvent& ev);

private:
    PlatformEvent key(TKeyCode code, std::uint8_t shift);
    PlatformEvent mouse(PlatformEvent::MouseAction action, TPoint where, std::uint8_t buttons);
    TPoint anywhere(TPoint screen);
    TPoint size();

    std::mt19937_64 rng_;
    std::uint8_t held_ = 0;  // buttons pressed and not yet released
    Counts counts_;
};
