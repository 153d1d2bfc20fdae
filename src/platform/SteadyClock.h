// The program's millisecond clock: a monotonic count, unaffected by changes of
// the wall-clock time, cut to 32 bits so that it wraps like the tick count the
// callers were written for. Differences are taken with TickDiff.
#pragma once

#include "platform/InputServices.h"

namespace kelvo {

class SteadyClock final : public Clock {
public:
    uint32_t GetTickCount() override;
};

}  // namespace kelvo
