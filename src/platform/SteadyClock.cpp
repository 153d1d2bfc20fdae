#include "platform/SteadyClock.h"

#include <chrono>

namespace kelvo {

uint32_t SteadyClock::GetTickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(ms);  // keeps the low 32 bits: the count wraps
}

}  // namespace kelvo
