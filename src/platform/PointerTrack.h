// The pointer's position as the window system's own reports leave it, so that
// the sampling can read it without asking the display server each time.
//
// A report is a motion, press or release of the pointer, in screen pixels. The
// reports come in the order the server made them, a little after the fact,
// and some may be left out (the toolkit merges motions that queue up). Warping
// the pointer is the one hazard: reports made before the warp may still be on
// their way when it is done, and taken as they come they would put the pointer
// back where it was before the warp. So after a warp the position is the
// warp's target, and a report counts again only once one comes nearer to the
// target than to where the pointer was warped from: the warp's own report (the
// server reports a warp as a motion to its target) or, when that one was
// merged away, a motion made after it. The sampling warps only from the edges
// of the screen to its centre, hundreds of pixels apart, which the hand does
// not cross in the few milliseconds that the reports take to come. A warp
// that no report follows (the server ignored it) is caught by the caller
// (WarpOverdue) and answered with a fresh reading.
//
// No clock is read here and nothing allocates.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/InputServices.h"

namespace kelvo {

class PointerTrack {
public:
    using Moment = std::chrono::steady_clock::time_point;

    // How long a warp's report may take before the position must be read
    // afresh: much longer than the reports take to come, even while a frame
    // is painted, and short enough that a missing report costs no more than
    // a pause of the pointer.
    static constexpr std::chrono::milliseconds WarpReportWait{100};

    // Follows the reports from now on, from `position`, a fresh reading.
    void Start(CursorPoint position);
    void Stop();
    bool Following() const { return following_; }

    // The server reported the pointer at `position`.
    void Report(CursorPoint position);
    // The pointer was just warped to `target`, at `now`.
    void Warped(CursorPoint target, Moment now);
    // A warp has not been reported yet: only then can it become overdue.
    bool AwaitingWarp() const { return awaitingWarp_; }
    // True when a warp has waited for its report longer than WarpReportWait:
    // the caller then reads the position afresh and calls Start with it.
    bool WarpOverdue(Moment now) const { return awaitingWarp_ && now - warpedAt_ > WarpReportWait; }

    // Where the pointer is, as far as the reports tell. REQUIRES: Following()
    CursorPoint Position() const { return position_; }

private:
    CursorPoint position_{};
    CursorPoint warpedFrom_{};
    CursorPoint warpTarget_{};
    Moment warpedAt_{};
    bool following_ = false;
    bool awaitingWarp_ = false;
};

}  // namespace kelvo
