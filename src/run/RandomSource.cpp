#include "run/RandomSource.h"

namespace kelvo {

double MersenneRandom::Next()
{
    // The top 53 bits as a fraction: exactly representable, never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kelvo
