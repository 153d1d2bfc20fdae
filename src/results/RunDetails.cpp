/*
 * Builds the French texts of a run's detail panel from the figures of RunDiagnostics. Run_Details
 * asks Catch_Up, Thirds, Reaction_Details, Misses and Cue_Costs for their figures and passes each
 * set to a section builder in the anonymous namespace, which turns it into labelled lines with
 * tool tips. The formatting helpers at the top join a number to its unit with a non-breaking
 * space, and make each item of a multi-item figure unbreakable, so that a line can only break at
 * the " · " between items. A figure that cannot be given shows NoDetail. The two chart helpers at
 * the end write the run's length for the reaction chart's tool tip and the labels of its time
 * scale.
 */
#include "results/RunDetails.h"

#include <cmath>

#include "common/FrenchNumber.h"
#include "results/GraphPicture.h"

namespace kelvo {

namespace {

// Joins a number to its unit so that a line never ends between them.
constexpr const char* Nbsp = "\u00a0";

std::string Ms(double ms)
{
    return French_Number(ms, Quantity::Milliseconds) + Nbsp + "ms";
}

template <typename T>
std::string Ms_Or_None(const std::optional<T>& ms)
{
    // An empty optional shows NoDetail. Otherwise the value is widened to double, so one helper
    // serves both the double quartiles and the int32_t extremes.
    return ms ? Ms(static_cast<double>(*ms)) : NoDetail;
}

std::string Share(double fraction)
{
    return French_Number(fraction * 100, Quantity::Percent) + Nbsp + "%";
}

// "+23 %", "−5 %" (a true minus sign), "0 %".
std::string Signed_Percent(double percent)
{
    return French_Signed(percent, Quantity::Percent) + Nbsp + "%";
}

std::string Count(long n, const char* one, const char* many)
{
    // Zero and one both take the singular, as in French: 0 takes `one` and 2 takes `many`.
    return std::to_string(n) + Nbsp + (n <= 1 ? one : many);
}

std::string Index_Or_None(const std::optional<float>& speed)
{
    return speed ? French_Number(*speed, Quantity::SpeedIndex) : NoDetail;
}
std::string Index_Or_None(const std::optional<double>& precision)
{
    return precision ? French_Number(*precision, Quantity::PrecisionIndex) : NoDetail;
}

// One item of a figure that lists several, which the lines may part between
// items (at " · ") but never inside one.
std::string Unbroken(std::string item)
{
    // Each search resumes at the spot just replaced, which now starts the multi-byte non-breaking
    // space and is no longer a plain space, so the loop moves on and ends.
    for (size_t at = item.find(' '); at != std::string::npos; at = item.find(' ', at))
        item.replace(at, 1, Nbsp);
    return item;
}

// Its outer spaces are ordinary ones, so this is the only place where a figure of several items
// may wrap.
constexpr const char* Between = " · ";

// The quantities the run threw off their marks: all four in any real run.
std::vector<int> Deflected(const std::array<CatchUp, 5>& catchUp)
{
    std::vector<int> variables;
    // Index 0 of `catchUp` is unused, so only the indicator quantities 1 to 4 are tested.
    for (int v = 1; v <= 4; ++v)
        if (catchUp[static_cast<size_t>(v)].steps > 0)
            variables.push_back(v);
    return variables;
}

DetailSection Reaction_Section(const ReactionDetails& r, const std::optional<int>& misses, bool practice)
{
    std::string spread = NoDetail;
    // Both quartiles are needed. For quartiles of 320 and 410, the value is the width 90 ms
    // followed by "(de 320 à 410 ms)"; the first bound has no unit of its own because the second
    // bound's unit covers both.
    if (r.firstQuartileMs && r.thirdQuartileMs)
        spread = Ms(*r.thirdQuartileMs - *r.firstQuartileMs) + " " +
                 Unbroken("(de " + French_Number(*r.firstQuartileMs, Quantity::Milliseconds) + " à " +
                          Ms(*r.thirdQuartileMs) + ")");
    // Appended to the tool tip of every count below, since for each of them fewer is better.
    const std::string noneIsBest = " Zéro est le mieux.";
    return {
        "TEMPS DE RÉACTION AUX SONS",
        {
            {"Médiane", Ms_Or_None(r.medianMs),
             "Le temps de réaction du milieu\u00a0: la moitié de vos réponses aux sons ont été plus rapides, "
             "l'autre plus lentes. Plus il est bas, mieux c'est."},
            {"Écart interquartile", spread,
             "L'étendue de la moitié centrale de vos temps de réaction, du premier au troisième quartile. Plus "
             "elle est étroite, plus vous êtes régulier."},
            {"Réponse la plus rapide", Ms_Or_None(r.fastestMs),
             "Votre réponse la plus rapide à un son. Sous 150\u00a0ms, c'est une réponse anticipée."},
            {"Réponse la plus lente", Ms_Or_None(r.slowestMs),
             "Votre réponse la plus lente à un son. Plus elle est basse, mieux c'est."},
            {"Réponses tardives (plus d'une seconde)", std::to_string(r.lapses),
             "Les réponses venues plus de 1000\u00a0ms après le son\u00a0: des moments d'inattention." + noneIsBest},
            {"Sons sans réponse", misses ? std::to_string(*misses) : NoDetail,
             "Les sons qui ont retenti jusqu'à la fin de " + std::string(Run_Noun(practice)) + " sans réponse." +
                 // A practice run is kept with its cues whenever it was kept.
                 (practice ? ""
                           : " «\u00a0—\u00a0» pour un test enregistré avant que l'historique ne garde les signaux.") +
                 noneIsBest},
            {"Réponses anticipées (moins de 150\u00a0ms)", std::to_string(r.anticipations),
             "Les réponses venues moins de 150\u00a0ms après le début du son, trop tôt pour l'avoir entendu\u00a0: "
             "le bouton était déjà enfoncé." +
                 noneIsBest},
            {"Réponses avec le mauvais bouton", std::to_string(r.wrongButtons),
             "Les sons auxquels vous avez répondu avec le pouce de l'autre main (son aigu\u00a0: pouce gauche, son "
             "grave\u00a0: pouce droit)." +
                 noneIsBest},
            {"Appuis sans son", std::to_string(r.pressesWithoutTone),
             "Les appuis sur un bouton alors qu'aucun son n'attendait de réponse." + noneIsBest},
        }};
}

DetailSection Catch_Up_Section(const std::array<CatchUp, 5>& catchUp, const std::vector<int>& variables)
{
    const char* toolTip =
        "Après chaque déviation, le temps qu'il vous faut pour ramener l'indicateur à moins d'un dixième de la "
        "déviation de son repère (la médiane des étapes)\u00a0; la part des étapes où il n'y est jamais revenu\u00a0; "
        "le nombre d'étapes où vous avez dépassé le repère de plus d'un dixième de la déviation. Pour les trois, "
        "plus c'est bas, mieux c'est.";
    // Lines are added only for the quantities `variables` lists. Each line is the median return
    // time, the share of steps never brought back, and the overshoot count, joined by Between.
    DetailSection section{"TEMPS DE RATTRAPAGE", {}};
    for (int v : variables) {
        const CatchUp& c = catchUp[static_cast<size_t>(v)];
        // CheckVarCaptions is indexed by the same 1-to-4 variable number as `catchUp`.
        section.lines.push_back({CheckVarCaptions[static_cast<size_t>(v)],
                                 Ms_Or_None(c.medianMs) + Between +
                                     Unbroken("jamais revenu " + (c.neverBack ? Share(*c.neverBack) : NoDetail)) +
                                     Between + Count(c.overshoots, "dépassement", "dépassements"),
                                 toolTip});
    }
    return section;
}

DetailSection Thirds_Section(const std::array<ThirdFigures, 3>& thirds, const std::vector<int>& variables,
                             bool practice)
{
    // A practice run lasts one, one and a half, two or three minutes: its
    // thirds are no minutes.
    const std::string toolTip =
        std::string("Les indices de vitesse et de précision de chaque ") +
        (practice ? "tiers de l'entraînement" : "minute de l'épreuve (premier, deuxième et troisième tiers)") +
        ", calculés comme ceux des résultats. Plus ils sont proches de 0, mieux c'est\u00a0; un tiers plus "
        "mauvais que les autres montre un départ lent ou de la fatigue.";
    DetailSection section{practice ? "LES TROIS TIERS DE L'ENTRAÎNEMENT" : "LES TROIS TIERS DE L'ÉPREUVE", {}};
    for (int v : variables) {
        const auto at = static_cast<size_t>(v);
        // Builds, for example, "vitesse a / b / c" from the three thirds in order. A third without
        // an index shows NoDetail in its place.
        std::string speed = "vitesse", precision = "précision";
        for (size_t t = 0; t < thirds.size(); ++t) {
            const char* separator = t == 0 ? " " : " / ";
            speed += separator + Index_Or_None(thirds[t].speed[at]);
            precision += separator + Index_Or_None(thirds[t].precision[at]);
        }
        // Speed and precision are each made unbreakable, so the line can wrap only between the
        // two.
        section.lines.push_back({CheckVarCaptions[at], Unbroken(speed) + Between + Unbroken(precision), toolTip});
    }
    return section;
}

struct CueKindName {
    CueKind kind;
    const char* after;
    const char* one;
    const char* many;
};

// The kinds of cue a run of `tasks` gave; of the tones, only those played.
std::vector<CueKindName> Cue_Kinds(const TaskSet& tasks, bool tonesPlayed)
{
    std::vector<CueKindName> kinds;
    // Tones that were not played offer no cue to measure, so their kind is left out even when the
    // task set has tones.
    if (tasks.tones && tonesPlayed)
        kinds.push_back({CueKind::Tone, "après un son", "son", "sons"});
    if (tasks.pattern)
        kinds.push_back({CueKind::Flash, "après une forme", "forme", "formes"});
    if (tasks.numbers)
        kinds.push_back({CueKind::Number, "après un nombre", "nombre", "nombres"});
    return kinds;
}

DetailSection Cue_Cost_Section(const std::optional<CueCosts>& costs, const std::vector<CueKindName>& kinds,
                               const std::vector<int>& variables, bool practice)
{
    const std::string toolTip =
        "L'écart moyen de l'indicateur à son repère dans les 2\u00a0secondes qui suivent un son, une forme lumineuse "
        "ou un nombre, comparé à celui des moments sans signal\u00a0: +23\u00a0% veut dire 23\u00a0% plus loin du "
        "repère après le signal. Plus il est bas, mieux c'est. «\u00a0—\u00a0» avec moins de cinq sons ou de cinq "
        "formes" +
        std::string(practice ? " ou sans les quatre nombres de l'entraînement."
                             : ", sans les quatre nombres de l'épreuve, ou pour un test enregistré avant que "
                               "l'historique ne garde les signaux.");
    DetailSection section{"CE QUE COÛTE CHAQUE SIGNAL", {}};
    // Without costs, the summary line shows NoDetail alone. With costs, it lists the count of each
    // kind, joined by Between.
    std::string counted = costs ? "" : NoDetail;
    for (const CueKindName& k : kinds)
        if (costs)
            counted += (counted.empty() ? "" : Between) +
                       Count((*costs)[static_cast<size_t>(k.kind)][1].cues, k.one, k.many);
    section.lines.push_back({"Signaux pendant " + std::string(Run_Noun(practice)), counted, toolTip});
    for (int v : variables) {
        std::string value;
        for (const CueKindName& k : kinds) {
            value += value.empty() ? "" : Between;
            // A null `cost` (no cue list) makes each kind read "après … : —" rather than dropping
            // the kind.
            const CueCost* cost = costs ? &(*costs)[static_cast<size_t>(k.kind)][static_cast<size_t>(v)] : nullptr;
            value += Unbroken(std::string(k.after) + " : " +
                              (cost && cost->percent ? "écart " + Signed_Percent(*cost->percent) : NoDetail));
        }
        section.lines.push_back({CheckVarCaptions[static_cast<size_t>(v)], value, toolTip});
    }
    return section;
}

}  // namespace

RunDetails Run_Details(const TestRecord& record, const TaskSet& tasks, const std::optional<CueList>& cues,
                       int32_t runMs, bool practice, bool tonesPlayed)
{
    RunDetails details;
    details.runMs = runMs;
    details.practice = practice;
    const std::array<CatchUp, 5> catchUp = Catch_Up(record);
    const std::vector<int> variables = Deflected(catchUp);
    // Unplayed tones give only the note: `reactions` stays empty and no reaction section is added.
    // Played tones put the reaction section first.
    if (tasks.tones && !tonesPlayed) {
        details.note = SilentDetailsNote;
    } else if (tasks.tones) {
        details.reactions = Reaction_Details(record);
        details.sections.push_back(Reaction_Section(*details.reactions, Misses(record, cues), practice));
    }
    // The reaction section is kept even when no quantity was deflected. The movement and cue
    // sections would have no lines then, so they are skipped.
    if (variables.empty())
        return details;
    details.sections.push_back(Catch_Up_Section(catchUp, variables));
    details.sections.push_back(Thirds_Section(Thirds(record), variables, practice));
    // The cue section is added only when the run gave at least one kind of cue that can be
    // measured.
    if (const std::vector<CueKindName> kinds = Cue_Kinds(tasks, tonesPlayed); !kinds.empty())
        details.sections.push_back(Cue_Cost_Section(Cue_Costs(record, cues), kinds, variables, practice));
    return details;
}

std::string Reaction_Chart_Tool_Tip(int32_t runMs, bool practice)
{
    // Whole minutes are written in minutes, anything else in seconds. For example, 180000 ms gives
    // "3 minutes", and 90000 ms gives "90 secondes". Any milliseconds beyond a whole second are
    // dropped.
    const int32_t seconds = runMs / 1000;
    const bool minutes = seconds % 60 == 0;
    const int32_t n = minutes ? seconds / 60 : seconds;
    const std::string length = std::to_string(n) + "\u00a0" + (minutes ? "minute" : "seconde") + (n > 1 ? "s" : "");
    return "Chaque point est une réponse à un son, placée à son moment de " + std::string(Run_Noun(practice)) +
           " (de 0 à " + length +
           ") et à la hauteur de son temps de réaction. Des points qui montent vers la fin trahissent la fatigue.";
}

std::string Chart_Time_Text(int32_t ms)
{
    // Truncates to whole seconds. For example, 45000 ms gives "45 s", 180000 ms gives "3 min", and
    // 90000 ms gives "1 min" followed by " 30".
    const int32_t seconds = ms / 1000;
    if (seconds < 60)
        return std::to_string(seconds) + "\u00a0s";
    std::string text = std::to_string(seconds / 60) + "\u00a0min";
    if (seconds % 60 != 0) {
        // Appended apart: GCC 12 sees an overlap in `" " + string` at -O3 that is not there.
        text += ' ';
        text += std::to_string(seconds % 60);
    }
    return text;
}

}  // namespace kelvo
