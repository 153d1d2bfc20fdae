/*
 * Builds the French lines a report shows for a stored run: a title with its finish time, one line
 * per command with its device and sensitivity, and readings of the speed, precision, tone and
 * timing figures. Each function reads only the figures it is given and returns a string. A figure
 * that is absent becomes a fixed phrase instead of a number, and numbers are formatted by
 * French_Number for the quantity they measure.
 */
#include "history/RunReading.h"

#include <cmath>

#include "common/DeviceNames.h"
#include "common/FrenchNumber.h"

namespace kelvo {

namespace {

// Slot 0 is empty so that command numbers 1 to 3 index the array directly.
constexpr const char* CommandNames[4] = {"", "manche, main droite", "levier, main gauche", "palonnier, pieds"};

// Zero and minus one take the singular, as French does: 0 gives "0 erreur", 2 gives "2 erreurs".
std::string Plural(long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 || n == -1 || n == 0 ? one : many);
}

}  // namespace

std::string Command_Line(const RunSummary& run, int command)
{
    // `command` is used unchecked as an index here and into run.devices and run.sensitivities, so
    // it must lie within all three.
    const auto c = static_cast<size_t>(command);
    return std::string("Commande ") + std::to_string(command) + " (" + CommandNames[c] +
           ")\u00a0: " + Device_Name(run.devices[c]) + ", sensibilité " +
           French_Number(run.sensitivities[c], Quantity::Sensitivity);
}

std::string Run_Title(const RunSummary& run)
{
    std::string title = run.epreuve == 0 ? std::string("Entraînement") : "Epreuve " + std::to_string(run.epreuve);
    const std::string local = Display_Date(run.finishedLocal);
    const std::string utc = Display_Date(run.finishedUtc);
    // The time is added only when both dates are 16 characters long, read as a date in the first
    // 10 and a time from character 11. Otherwise the title is the bare test name.
    if (local.size() == 16 && utc.size() == 16)
        title += std::string(run.epreuve == 0 ? ", terminé le " : ", terminée le ") + local.substr(0, 10) + " à " +
                 local.substr(11) + " (" + utc.substr(11) + " UTC)";
    return title;
}

std::string Speed_Reading(const std::optional<float>& speed)
{
    if (!speed)
        return "aucune déviation enregistrée";
    // The index is a fraction shown as a percentage: 0.25 reads "25 %".
    return French_Number(*speed * 100.0, Quantity::Percent) +
           "\u00a0% de chaque déviation gardés en moyenne pendant l'étape (0 %\u00a0: ramené aussitôt\u00a0; 100 "
           "%\u00a0: "
           "jamais ramené)";
}

std::string Precision_Reading(const std::optional<double>& precision, int variable)
{
    if (!precision)
        return "test trop court pour une mesure";
    const std::string value = French_Number(*precision, Quantity::PrecisionIndex);
    // Variable 1 reads as hundredths of inclination; every other variable reads as distance from
    // its mark.
    if (variable == 1)
        return std::string("à la déviation suivante, il restait en moyenne ") + value +
               " centièmes d'inclinaison (0\u00a0: à plat sur le repère)";
    return std::string("à la déviation suivante, l'indicateur était en moyenne à ") + value +
           " de son repère (0\u00a0: sur le repère\u00a0; 50\u00a0: mauvais)";
}

std::string Tone_Reading(const ToneFigures& tones)
{
    std::string text = tones.meanReactionMs
                           ? std::string("réponse aux sons en ") +
                                 French_Number(*tones.meanReactionMs, Quantity::Milliseconds) + "\u00a0ms en moyenne"
                           : std::string("aucun son n'a reçu de réponse");
    return text + "\u00a0; " + Plural(tones.toneErrors, "erreur", "erreurs") +
           " (mauvais bouton ou appui sans son) pour " + Plural(tones.answeredTones, "son répondu", "sons répondus");
}

std::string Timing_Reading(const std::optional<RunTiming>& timing, const TaskSet& tasks, int32_t durationMs)
{
    if (!timing)
        return {};
    // The row total is an integer division: with 30 ms rows, a 90 000 ms run gives 3000 rows.
    std::string text = std::string("Mesures\u00a0: ") + French_Number(timing->samplesPerSecond, Quantity::Count) +
                       " par seconde, plus long écart " + French_Number(timing->longestGapMs, Quantity::Milliseconds) +
                       " ms, " + Plural(timing->emptyRows, "ligne vide", "lignes vides") + " sur " +
                       std::to_string(durationMs / TestRecord::RowMs);
    // Unplayed sound is mentioned only for a run whose tasks include tones.
    if (tasks.tones && !timing->soundPlayed)
        text += "\u00a0; les sons n'ont pas pu être joués";
    return text + ".";
}

std::string Timing_Reading(const RunSummary& run)
{
    return Timing_Reading(run.timing, Run_Tasks(run), Run_Duration_Ms(run));
}

}  // namespace kelvo
