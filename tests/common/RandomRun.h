#pragma once
#include <cstdlib>
#include <random>

// The seed and the amount of a random-input test: VYN_RANDOM_SEED replays a run
// (a failure prints the seed it ran with), `amountVariable` sets its length.
struct RandomRun {
    explicit RandomRun(const char* amountVariable, unsigned long fallbackAmount)
        : seed(fromEnvironment("VYN_RANDOM_SEED", std::random_device()())),
          amount(fromEnvironment(amountVariable, fallbackAmount)) {}
    unsigned long seed;
    unsigned long amount;

private:
    static unsigned long fromEnvironment(const char* name, unsigned long fallback) {
        const char* value = std::getenv(name);
        return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
    }
};
