#include "results/RunNotice.h"

#include "common/FrenchNumber.h"

namespace kelvo {

namespace {

// The figure that says most about a disturbed run: the longest pause when the
// sampling stalled long enough to leave rows empty, else how far a step
// drifted. `named` says which it is; the short form leaves that to the tooltip.
std::string Disturbance(const RunTiming& timing, bool named)
{
    const bool stalled = Stalled(timing);
    const std::string figure = French_Number(stalled ? timing.longestGapMs : timing.worstStepErrorMs,
                                             Quantity::Milliseconds);
    if (!named)
        return "mesure perturbée (" + figure + " ms)";
    return std::string("mesure perturbée (") + (stalled ? "pause de " : "étape décalée de ") + figure + " ms)";
}

// A figure of the details, after a blank.
std::string Figure(int32_t value, Quantity quantity)
{
    // Appended apart: GCC 12 sees an overlap in `" " + string` at -O3 that is not there.
    std::string text = " ";
    text += French_Number(value, quantity);
    return text;
}

std::string Timing_Details(const RunTiming& timing)
{
    return "Pendant l'épreuve, l'ordinateur a interrompu la mesure\u00a0: plus longue pause" +
           Figure(timing.longestGapMs, Quantity::Milliseconds) + " ms," + Figure(timing.emptyRows, Quantity::Count) +
           " tranche(s) de 30 ms sans mesure," + Figure(timing.offSteps, Quantity::Count) +
           " étape(s) décalée(s), jusqu'à" + Figure(timing.worstStepErrorMs, Quantity::Milliseconds) +
           " ms. Les chiffres de vitesse et de précision en dépendent en partie.";
}

constexpr const char* SoundDetails =
    "Aucune sortie audio n'a démarré\u00a0: le temps de réaction ne mesure pas une réponse aux sons.";

}  // namespace

RunNotice Run_Notice(const RunTiming& timing, const TaskSet& tasks)
{
    const bool silent = tasks.tones && !timing.soundPlayed;
    const bool disturbed = Timing_Degraded(timing);
    if (silent && disturbed)
        return {"Attention\u00a0: sons non joués, " + Disturbance(timing, false),
                std::string(SoundDetails) + "\n" + Timing_Details(timing)};
    if (silent)
        return {"Attention\u00a0: les sons n'ont pas pu être joués", SoundDetails};
    if (disturbed)
        return {"Attention\u00a0: " + Disturbance(timing, true), Timing_Details(timing)};
    return {};
}

RunNotice Run_Notice(const RunTiming& timing, int16_t epreuve)
{
    return Run_Notice(timing, Epreuve_Plan(epreuve).tasks);
}

}  // namespace kelvo
