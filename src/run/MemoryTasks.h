// The two memory tasks of a test: the light pattern ("forme lumineuse") to
// count among distractors, and in Epreuve 2 four numbers to recall.
//
// The material is drawn once, in the test set-up; the cues run at the start of
// every step of the run. Everything here is pure state: the test window reads
// it to paint the frames, the memorisation panel and NombreLBL.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/TestRecord.h"
#include "run/RandomSource.h"

namespace kelvo {

// The ten shapes [1..10], six cells each: top-left, top-right, middle-left,
// middle-right, bottom-left, bottom-right; 1 = lit.
inline constexpr std::array<std::array<uint8_t, 6>, 11> ShapeTable{{
    {},
    {1, 1, 1, 0, 1, 1},
    {1, 1, 0, 1, 1, 1},
    {1, 0, 1, 0, 1, 1},
    {0, 1, 0, 1, 1, 1},
    {1, 1, 1, 0, 1, 0},
    {1, 1, 0, 1, 0, 1},
    {0, 1, 1, 1, 1, 0},
    {1, 0, 1, 1, 0, 1},
    {1, 0, 1, 1, 1, 0},
    {0, 1, 1, 1, 0, 1},
}};

// Fill of the lit cells [1..3], 0x00BBGGRR: red, green, yellow.
inline constexpr std::array<uint32_t, 4> PatternColour{0, 0x4945E4, 0x7BCF63, 0x12D3F5};

// The ten places a pattern frame can appear [0..9], screen pixels: three down
// the left edge, four along the top, three down the right edge.
inline constexpr std::array<int16_t, 10> PatternLeft{5, 5, 5, 175, 345, 515, 685, 970, 970, 970};
inline constexpr std::array<int16_t, 10> PatternTop{680, 300, 0, 0, 0, 0, 0, 0, 300, 680};

// Layout of a pattern frame DiodeFrame(1..10): 49 x 73, each cell a circle of
// diameter 21 centred in a 21 x 25 box; box corners by cell [0..5].
inline constexpr int16_t PatternFrameWidth = 49;
inline constexpr int16_t PatternFrameHeight = 73;
inline constexpr int16_t DiodeBoxWidth = 21;
inline constexpr int16_t DiodeBoxHeight = 25;
inline constexpr int16_t DiodeDiameter = 21;
struct PixelPoint {
    int16_t X = 0;
    int16_t Y = 0;
};
inline constexpr std::array<PixelPoint, 6> DiodeBox{{{0, 0}, {24, 0}, {0, 24}, {24, 24}, {0, 48}, {24, 48}}};

// The memorisation panel DiodeFrame(0): 215 x 239 at (404, 264), its cells
// initDiode(1..6) circles of 41 x 41 at these corners [0..5] inside it.
inline constexpr int16_t InitDiodeDiameter = 41;
inline constexpr std::array<PixelPoint, 6> InitDiodeBox{
    {{66, 84}, {114, 84}, {66, 132}, {114, 132}, {66, 180}, {114, 180}}};

// What one frame shows.
struct PatternView {
    std::array<bool, 6> lit{};  // cell order of ShapeTable
    uint32_t colour = 0;        // 0x00BBGGRR, for the lit cells

    bool operator==(const PatternView&) const = default;
};

class MemoryTasks {
public:
    static constexpr int FrameCount = 10;
    static constexpr int NumberCount = 4;
    static_assert(NumberCount == AppearanceRow - FirstNumberRow, "the numbers fill the record's rows before the count");
    static constexpr int32_t PatternGapMs = 2800;

    // The numbers and the appearances of the target go into `record`.
    explicit MemoryTasks(TestRecord& record) : record_(record) {}

    // Epreuve 2: draws the four numbers and the steps they are shown at, and
    // writes the numbers into the record's MemoryColumn, rows 1 to 4. The
    // steps are spread over a run of `steps` steps as over the test's 90: the
    // gaps of 4 to 21 steps shrink in proportion, to no less than 1, so the
    // fourth number always comes before the run's end.
    void PrepareNumbers(RandomSource& random, int steps = 90);

    // Both tests: draws the target and the ten frames (frame 1 is the target,
    // frames 2 to 10 distractors that never take the target's shape).
    void PreparePatterns(RandomSource& random);

    // The start of a step, up to the deflection of the indicators: the frame of
    // the previous step goes away.
    void HidePattern();

    // The start of a step, after the deflection: draws whether a frame shows,
    // and where. An appearance of the target counts in the record's AppearanceRow.
    // `now` is the step's tick count. REQUIRES: StartRun() called.
    void PatternCue(RandomSource& random, uint32_t now);

    // Epreuve 2, right after the pattern cue: the number of this step, if any,
    // goes into NumberText(); otherwise it is emptied.
    void NumberCue(int16_t stepNumber);

    // The run starts at `now`: the first appearance needs 2800 ms from here.
    void StartRun(uint32_t now) { lastPatternTick_ = now; }

    PatternView Target() const;
    PatternView Frame(int k) const;  // k in 1..10

    int16_t TargetShape() const { return targetShape_; }
    int16_t TargetColour() const { return targetColour_; }
    int16_t FrameShape(int k) const { return frameShape_[static_cast<size_t>(k)]; }
    int16_t FrameColour(int k) const { return frameColour_[static_cast<size_t>(k)]; }

    // The frame shown last (0 before the first), whether it is still up, and
    // where: PatternLeft/PatternTop of the place drawn for it.
    int16_t ShownFrame() const { return shownFrame_; }
    bool FrameVisible() const { return frameVisible_; }
    PixelPoint FramePlace() const { return framePlace_; }

    int16_t NumberValue(int k) const { return numberValue_[static_cast<size_t>(k)]; }  // k in 1..4
    int16_t NumberStep(int k) const { return numberStep_[static_cast<size_t>(k)]; }    // k in 0..5
    // The caption of NombreLBL: "" or the number with a leading blank (" 7").
    const std::string& NumberText() const { return numberText_; }

private:
    TestRecord& record_;
    int16_t targetShape_ = 0;
    int16_t targetColour_ = 0;
    std::array<int16_t, FrameCount + 1> frameShape_{};
    std::array<int16_t, FrameCount + 1> frameColour_{};

    int16_t shownFrame_ = 0;
    bool frameVisible_ = false;
    PixelPoint framePlace_{};
    uint32_t lastPatternTick_ = 0;

    std::array<int16_t, NumberCount + 1> numberValue_{};
    std::array<int16_t, NumberCount + 2> numberStep_{};
    int16_t nextNumber_ = 1;
    std::string numberText_;
};

}  // namespace kelvo
