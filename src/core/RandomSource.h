#pragma once
// The program's one pseudo-random generator. The editor and scrivora-cli draw
// every random number from it; it is seeded from the clock when first used,
// and a caller that wants a repeatable run (tests, --seed) seeds it again.
// QtCore only.
#include <QtGlobal>
#include <random>

// The generator type; pure functions that draw take one, so a test can pass
// its own engine.
using RandomEngine = std::mt19937_64;

RandomEngine &randomSource();
void seedRandomSource(quint64 seed);
// The clock seed: milliseconds since the epoch.
quint64 clockSeed();
