/*
 * Draws the memory material and runs its cues. PrepareNumbers and PreparePatterns fill the state
 * once; then, at each step, HidePattern, PatternCue and NumberCue change what the window reads.
 * Every draw is one Next() passed through Draw. The numbers are written to the record as they are
 * drawn, and each appearance of the target adds one to AppearanceRow.
 */
#include "run/MemoryTasks.h"

#include <algorithm>

#include "common/NumberText.h"
#include "common/Ticks.h"

namespace kelvo {

namespace {

// Int(k x u) + offset, the one form of every draw.
int16_t Draw(RandomSource& random, double k, int offset)
{
    // Next() is in [0, 1), so the cast floors: Draw(random, 10, 1) gives 1 to 10.
    return static_cast<int16_t>(static_cast<int>(k * random.Next()) + offset);
}

PatternView ViewOf(int16_t shape, int16_t colour)
{
    PatternView view;
    const auto& cells = ShapeTable[static_cast<size_t>(shape)];
    for (size_t j = 0; j < cells.size(); ++j)
        view.lit[j] = cells[j] == 1;
    view.colour = PatternColour[static_cast<size_t>(colour)];
    return view;
}

}  // namespace

void MemoryTasks::PrepareNumbers(RandomSource& random, int steps)
{
    // For 90 steps each gap is 4 + Int(17.5 u), so 4 to 21. For 45 steps it is 2 + Int(8.75 u), so
    // 2 to 10.
    const int leastGap = std::max(1, 4 * steps / 90);
    const double gapSpread = 17.5 * steps / 90;
    nextNumber_ = 1;
    numberStep_[0] = 0;
    numberStep_[NumberCount + 1] = -1;  // a step that never comes
    for (int k = 1; k <= NumberCount; ++k) {
        const auto i = static_cast<size_t>(k);
        // The first three numbers are 0 to 9; the fourth is 0 to 99.
        numberValue_[i] = k <= 3 ? Draw(random, 10, 0) : Draw(random, 100, 0);
        record_.SetSingle(MemoryColumn, FirstNumberRow - 1 + k, numberValue_[i]);
        numberStep_[i] = static_cast<int16_t>(numberStep_[i - 1] + Draw(random, gapSpread, leastGap));
    }
}

void MemoryTasks::PreparePatterns(RandomSource& random)
{
    targetShape_ = Draw(random, 10, 1);
    targetColour_ = Draw(random, 3, 1);
    frameShape_[1] = targetShape_;
    frameColour_[1] = targetColour_;
    for (size_t k = 2; k <= FrameCount; ++k) {
        int16_t s;
        do
            s = Draw(random, 10, 1);
        while (s == targetShape_);
        frameShape_[k] = s;
        // A draw of 4 to 10, seven chances in ten, gives the distractor the target's colour.
        const int16_t c = Draw(random, 10, 1);
        frameColour_[k] = c <= 3 ? c : targetColour_;
    }
}

void MemoryTasks::HidePattern()
{
    frameVisible_ = false;
}

void MemoryTasks::PatternCue(RandomSource& random, uint32_t now)
{
    // The draw comes before the gap check, so every call uses one Next(). A frame shows for r of 1
    // to 15. A draw of 11 to 15 also shows frame 1, so the target has six chances in fifteen.
    const int16_t r = Draw(random, 50, 1);
    if (TickDiff(now, lastPatternTick_) <= PatternGapMs || r > 15)
        return;
    const int16_t k = r <= 10 ? r : 1;
    if (k == 1)
        record_.SetInt16(MemoryColumn, AppearanceRow,
                         static_cast<int16_t>(record_.Get(MemoryColumn, AppearanceRow) + 1));
    lastPatternTick_ = now;
    shownFrame_ = k;
    const auto p = static_cast<size_t>(Draw(random, 10, 0));
    framePlace_ = {PatternLeft[p], PatternTop[p]};
    frameVisible_ = true;
}

void MemoryTasks::NumberCue(int16_t stepNumber)
{
    // After the fourth number, the index reaches the -1 slot, which no step number matches.
    if (stepNumber == numberStep_[static_cast<size_t>(nextNumber_)]) {
        numberText_ = Number_To_Text(numberValue_[static_cast<size_t>(nextNumber_)]);
        ++nextNumber_;
    } else {
        numberText_.clear();
    }
}

PatternView MemoryTasks::Target() const
{
    return ViewOf(targetShape_, targetColour_);
}

PatternView MemoryTasks::Frame(int k) const
{
    return ViewOf(FrameShape(k), FrameColour(k));
}

}  // namespace kelvo
