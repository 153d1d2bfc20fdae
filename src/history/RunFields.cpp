/*
 * Builds, once, the list of run fields shared by the history's table and its CSV. Each field has a
 * name, a heading, a kind, and two functions that read it from a RunSummary as a FieldValue and
 * write one back. The setters go through As_Whole, As_Whole_In and As_Real, so a value of the
 * wrong kind or out of range either becomes a default or is ignored. Made creates an optional part
 * of the run when the first of its fields is read back. Csv_Field writes any value as CSV text,
 * and the order of the list is the column order.
 */
#include "history/RunFields.h"

#include <charconv>
#include <optional>
#include <tuple>

namespace kelvo {

namespace {

template <class T>
FieldValue Whole(const std::optional<T>& v)
{
    // An empty optional becomes the empty FieldValue, so a figure the run lacks reads as nothing
    // rather than 0.
    return v ? FieldValue(static_cast<int64_t>(*v)) : FieldValue();
}
template <class T>
FieldValue Real(const std::optional<T>& v)
{
    return v ? FieldValue(static_cast<double>(*v)) : FieldValue();
}

std::string As_Text(const FieldValue& v)
{
    const auto* s = std::get_if<std::string>(&v);
    // Anything other than a text, nothing included, reads back as the empty string.
    return s ? *s : std::string();
}

// The tones and the numbers exist together with their Epreuve; a field of
// theirs read back makes them exist.
template <class T>
T& Made(std::optional<T>& part)
{
    // The part is returned as is, or created with default members first if absent. Setting one
    // tone field therefore leaves that part's other fields at their defaults until they are set
    // too.
    return part ? *part : part.emplace();
}

std::vector<RunField> Make_Fields()
{
    using K = RunField::Kind;
    std::vector<RunField> f;
    // Fields are kept in the order add is called, which becomes the column order: id first,
    // version last.
    const auto add = [&f](std::string name, std::string heading, K kind, auto get, auto set) {
        f.push_back({std::move(name), std::move(heading), kind, get, set});
    };
    // For example, numbered("device_", 2) gives "device_2".
    const auto numbered = [](const char* stem, size_t n) { return std::string(stem) + std::to_string(n); };
    add(
        "id", "numero", K::Integer, [](const RunSummary& r) { return FieldValue(r.id); },
        [](RunSummary& r, const FieldValue& v) { r.id = As_Whole(v).value_or(0); });
    add(
        "finished_utc", "fin_utc", K::Text, [](const RunSummary& r) { return FieldValue(r.finishedUtc); },
        [](RunSummary& r, const FieldValue& v) { r.finishedUtc = As_Text(v); });
    add(
        "finished_local", "fin_heure_locale", K::Text, [](const RunSummary& r) { return FieldValue(r.finishedLocal); },
        [](RunSummary& r, const FieldValue& v) { r.finishedLocal = As_Text(v); });
    add(
        "epreuve", "epreuve", K::Integer, [](const RunSummary& r) { return FieldValue(int64_t{r.epreuve}); },
        [](RunSummary& r, const FieldValue& v) { r.epreuve = As_Whole_In<int16_t>(v).value_or(0); });
    // The indices start at 1, and each name's suffix is the index itself.
    for (size_t i = 1; i <= 3; ++i)
        add(
            numbered("device_", i), numbered("peripherique_commande_", i), K::Integer,
            [i](const RunSummary& r) { return FieldValue(int64_t{r.devices[i]}); },
            [i](RunSummary& r, const FieldValue& v) { r.devices[i] = As_Whole_In<int16_t>(v).value_or(0); });
    for (size_t i = 1; i <= 3; ++i)
        add(
            numbered("sensitivity_", i), numbered("sensibilite_commande_", i), K::Single,
            [i](const RunSummary& r) { return FieldValue(double{r.sensitivities[i]}); },
            [i](RunSummary& r, const FieldValue& v) {
                // The value is narrowed to float; its Single kind makes the CSV write the float's
                // own shortest digits.
                r.sensitivities[i] = static_cast<float>(As_Real(v).value_or(0));
            });
    for (size_t v = 1; v <= 4; ++v)
        add(
            numbered("speed_", v), numbered("indice_vitesse_", v), K::Single,
            [v](const RunSummary& r) { return Real(r.figures.speed[v]); },
            [v](RunSummary& r, const FieldValue& x) {
                const auto d = As_Real(x);
                // Unlike a sensitivity, a missing speed index stays missing rather than becoming
                // 0.
                r.figures.speed[v] = d ? std::optional<float>(static_cast<float>(*d)) : std::nullopt;
            });
    for (size_t v = 1; v <= 4; ++v)
        add(
            numbered("precision_", v), numbered("indice_precision_", v), K::Real,
            [v](const RunSummary& r) { return Real(r.figures.precision[v]); },
            [v](RunSummary& r, const FieldValue& x) { r.figures.precision[v] = As_Real(x); });

    using ToneCount = int16_t ToneFigures::*;
    const std::tuple<const char*, const char*, ToneCount> toneCounts[] = {
        {"answered_tones", "sons_repondus", &ToneFigures::answeredTones},
        {"tone_errors", "erreurs_sons", &ToneFigures::toneErrors}};
    // The members are captured by copy, as clang 14 captures no structured binding.
    for (const auto& [name, heading, member] : toneCounts)
        add(
            name, heading, K::Integer,
            [member = member](const RunSummary& r) {
                // A run without the tone part gives nothing for both counts.
                return r.figures.tones ? FieldValue(int64_t{(*r.figures.tones).*member}) : FieldValue();
            },
            [member = member](RunSummary& r, const FieldValue& v) {
                // Nothing, or a count out of range, is ignored and does not create the tone part.
                if (const auto n = As_Whole_In<int16_t>(v))
                    Made(r.figures.tones).*member = *n;
            });
    add(
        "reaction_ms", "temps_reaction_ms", K::Integer,
        [](const RunSummary& r) { return r.figures.tones ? Whole(r.figures.tones->meanReactionMs) : FieldValue(); },
        [](RunSummary& r, const FieldValue& v) {
            if (const auto n = As_Whole_In<int32_t>(v))
                Made(r.figures.tones).meanReactionMs = *n;
        });
    add(
        "pattern_shown", "forme_apparitions", K::Real,
        [](const RunSummary& r) { return FieldValue(r.figures.patternShown); },
        [](RunSummary& r, const FieldValue& v) { r.figures.patternShown = As_Real(v).value_or(0); });
    add(
        "pattern_typed", "forme_comptee", K::Real,
        [](const RunSummary& r) { return FieldValue(r.figures.patternTyped); },
        [](RunSummary& r, const FieldValue& v) { r.figures.patternTyped = As_Real(v).value_or(0); });
    // The false pass comes first, so number_shown_1 to 4 precede number_typed_1 to 4.
    for (const bool typed : {false, true})
        for (size_t k = 1; k <= 4; ++k)
            add(
                numbered(typed ? "number_typed_" : "number_shown_", k),
                numbered(typed ? "nombre_tape_" : "nombre_montre_", k), K::Real,
                [k, typed](const RunSummary& r) {
                    if (!r.figures.numbers)
                        return FieldValue();
                    return FieldValue(typed ? r.figures.numbers->typed[k] : r.figures.numbers->shown[k]);
                },
                [k, typed](RunSummary& r, const FieldValue& v) {
                    // Only a number creates the numbers part; nothing leaves the part absent.
                    if (const auto d = As_Real(v))
                        (typed ? Made(r.figures.numbers).typed[k] : Made(r.figures.numbers).shown[k]) = *d;
                });
    add(
        "number_errors", "erreurs_nombres", K::Integer,
        [](const RunSummary& r) {
            return r.figures.numbers ? FieldValue(int64_t{r.figures.numbers->numberErrors}) : FieldValue();
        },
        [](RunSummary& r, const FieldValue& v) {
            if (const auto n = As_Whole_In<int16_t>(v))
                Made(r.figures.numbers).numberErrors = *n;
        });

    // The timing fields: all present or all absent. A run stored before the
    // later ones existed has them empty and keeps their defaults.
    add(
        "samples_per_second", "mesures_par_seconde", K::Real,
        [](const RunSummary& r) { return r.timing ? FieldValue(r.timing->samplesPerSecond) : FieldValue(); },
        [](RunSummary& r, const FieldValue& v) {
            // Setting any timing field creates the timing part, whose other members keep their
            // defaults until set.
            if (const auto d = As_Real(v))
                Made(r.timing).samplesPerSecond = *d;
        });
    using TimingMember = int32_t RunTiming::*;
    const std::tuple<const char*, const char*, TimingMember> counts[] = {
        {"longest_gap_ms", "plus_longue_pause_ms", &RunTiming::longestGapMs},
        {"empty_rows", "tranches_sans_mesure", &RunTiming::emptyRows},
        {"samples", "mesures", &RunTiming::samples},
        {"off_steps", "etapes_decalees", &RunTiming::offSteps},
        {"worst_step_error_ms", "pire_decalage_etape_ms", &RunTiming::worstStepErrorMs},
    };
    for (const auto& [name, heading, member] : counts)
        add(
            name, heading, K::Integer,
            [member = member](const RunSummary& r) {
                return r.timing ? FieldValue(int64_t{(*r.timing).*member}) : FieldValue();
            },
            [member = member](RunSummary& r, const FieldValue& v) {
                if (const auto n = As_Whole_In<int32_t>(v))
                    Made(r.timing).*member = *n;
            });
    // Only runs with tones play them (Epreuve 2, a practice of "Sons"): the
    // field is empty for the others, and read as empty for Epreuve 1 from the
    // files that held 1 for it.
    add(
        "sound_played", "sons_joues", K::Integer,
        [](const RunSummary& r) {
            // The field is empty for a run without timing, or whose tasks have no tones, whatever
            // soundPlayed holds.
            return r.timing && Run_Tasks(r).tones ? FieldValue(int64_t{r.timing->soundPlayed}) : FieldValue();
        },
        [](RunSummary& r, const FieldValue& v) {
            // This setter reads r.epreuve, so it gives the intended result only after the epreuve
            // field is set, and that field comes earlier in this list. Any nonzero number reads as
            // true.
            if (const auto n = As_Whole(v); n && r.epreuve != 1)
                Made(r.timing).soundPlayed = *n != 0;
        });
    add(
        "version", "version_kelvo", K::Text, [](const RunSummary& r) { return FieldValue(r.version); },
        [](RunSummary& r, const FieldValue& v) { r.version = As_Text(v); });
    return f;
}

template <class T>
std::string Shortest(T value)
{
    char text[64];
    // Without a precision, to_chars writes the shortest digits that read back to the same value.
    // For example, 0.1f gives "0.1" as a float, while the same number as a double needs many more
    // digits.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

std::optional<int64_t> As_Whole(const FieldValue& v)
{
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    // A real number out of a damaged file may be any: only those in range
    // convert.
    constexpr double Limit = 9223372036854775808.0;  // 2^63
    // 2^63 is exact as a double, and the half-open range admits exactly the doubles whose
    // truncation fits an int64. A NaN fails both comparisons and gives nothing. Truncation is
    // toward zero, so -3.9 gives -3.
    if (const auto* d = std::get_if<double>(&v); d && *d >= -Limit && *d < Limit)
        return static_cast<int64_t>(*d);
    return std::nullopt;
}

std::optional<double> As_Real(const FieldValue& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    return std::nullopt;
}

const std::vector<RunField>& Run_Fields()
{
    // The list is built on the first call and shared by every later one; the language runs this
    // initialisation once even with concurrent first callers.
    static const std::vector<RunField> fields = Make_Fields();
    return fields;
}

std::string Csv_Field(const FieldValue& value, RunField::Kind kind)
{
    if (const auto* i = std::get_if<int64_t>(&value))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value))
        return kind == RunField::Single ? Shortest(static_cast<float>(*d)) : Shortest(*d);
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (s->find_first_of(",\"\r\n") == std::string::npos)
            return *s;
        // Each quote inside the text is doubled: a"b is written as "a""b".
        std::string quoted = "\"";
        for (char c : *s)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + "\"";
    }
    // Only the empty FieldValue gets here, and it gives the empty field.
    return {};
}

}  // namespace kelvo
