// The program's millisecond clock: a monotonic count, unaffected by changes of
// the wall-clock time, cut to 32 bits: it wraps every 49.7 days, and the
// callers take differences with TickDiff, which holds across the wrap.
#pragma once

#include "platform/InputServices.h"

namespace kelvo {

class SteadyClock final : public Clock {
public:
    uint32_t GetTickCount() override;
};

}  // namespace kelvo
