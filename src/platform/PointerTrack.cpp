/*
 * Tracks the pointer from reports only while following; after a warp, a report counts again only
 * once it is nearer the target than the warp's start.
 */
#include "platform/PointerTrack.h"

namespace kelvo {

namespace {

int64_t Distance2(CursorPoint a, CursorPoint b)
{
    const int64_t dx = int64_t{a.X} - b.X;
    const int64_t dy = int64_t{a.Y} - b.Y;
    return dx * dx + dy * dy;
}

}  // namespace

void PointerTrack::Start(CursorPoint position)
{
    position_ = position;
    following_ = true;
    awaitingWarp_ = false;
}

void PointerTrack::Stop()
{
    following_ = false;
    awaitingWarp_ = false;
}

void PointerTrack::Report(CursorPoint position)
{
    if (!following_)
        return;
    if (awaitingWarp_) {
        // Ties count as after the warp: a report exactly halfway is taken.
        if (Distance2(position, warpTarget_) > Distance2(position, warpedFrom_))
            return;  // made before the warp
        awaitingWarp_ = false;
    }
    position_ = position;
}

void PointerTrack::Warped(CursorPoint target, Moment now)
{
    if (!following_)
        return;
    // The last reported position, kept so that Report can tell older reports from the warp's own.
    warpedFrom_ = position_;
    position_ = warpTarget_ = target;
    warpedAt_ = now;
    awaitingWarp_ = true;
}

}  // namespace kelvo
