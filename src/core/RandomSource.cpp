/*
 * Holds the one generator, built and seeded from the clock on first use, and reseeds it on
 * request.
 */
#include "core/RandomSource.h"

#include <QDateTime>

quint64 clockSeed()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

RandomEngine &randomSource()
{
    static RandomEngine engine(clockSeed());
    return engine;
}

void seedRandomSource(quint64 seed)
{
    randomSource().seed(seed);
}
