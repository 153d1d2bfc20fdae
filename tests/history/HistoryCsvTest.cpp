/*
 * Checks the two CSV texts the history writes. Record_Csv gives one row per sample index of a
 * TestRecord; History_Csv gives one line per stored run, with a column for each run field. Lines()
 * splits the output on CR LF, and the French locale is set for the scope to show that numbers are
 * still written with a dot.
 */
#include <gtest/gtest.h>

#include "history/HistoryCsv.h"
#include "history/RunFields.h"
#include "support/MadeUpHistory.h"
#include "support/ScopedLocale.h"

namespace kelvo {
namespace {

using testing_support::FrenchLocale;
using testing_support::ScopedLocale;

// Splits `csv` at each CR LF. Any text after the last CR LF is not returned, and it makes the
// EXPECT_EQ fail. For example, « a\r\nb\r\n » gives « a » and « b », with at ending at 6, the full
// size.
std::vector<std::string> Lines(const std::string& csv)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(csv.substr(at, end - at));
    EXPECT_EQ(at, csv.size()) << "every line ends with CR LF";
    return lines;
}

TEST(HistoryCsv, TheRecordRowByRowWithItsOwnNumbers)
{
    ScopedLocale french(FrenchLocale);
    TestRecord r;
    // The first argument is the column after « ligne », the second the row. For example,
    // SetSingle(1, 1, 0.25f) puts 0.25 under inclinaison_indicateur_1 in row 1.
    r.SetInt32(0, 1, 0);
    r.SetSingle(1, 1, 0.25f);
    r.SetSingle(2, 1, -12.5f);
    // 0.1f is written as « 0.1 », not as its long decimal expansion.
    r.SetSingle(3, 1, 0.1f);
    // -0.0f keeps its sign and is written as « -0 ».
    r.SetSingle(4, 1, -0.0f);
    r.SetInt32(0, 2, 37);
    r.SetInt16(5, 2, 1);
    r.SetInt16(6, 2, 2);
    r.SetInt32(7, 2, 412);
    // The memoire column takes values of several types, each at its own row: 7 in row 1, 12345 in
    // row 10.
    r.SetSingle(8, 1, 7);
    r.SetDouble(8, 10, 12345);
    r.SetInt16(8, 5, 0);  // written, unlike the blank cells around it
    r.SetInt16(9, 3, 1);
    // SampleIndex is 3, yet the rows run to 10, the last row that holds a value.
    r.SampleIndex = 3;

    const std::vector<std::string> lines = Lines(Record_Csv(r));
    ASSERT_EQ(lines.size(), 11u) << "the header, then rows 1 to 10, which the memory answers reach";
    EXPECT_EQ(lines[0],
              "ligne,temps_ms,inclinaison_indicateur_1,hauteur_indicateur_1,hauteur_indicateur_2,position_indicateur_3,"
              "son_repondu,bouton_presse,reaction_ms_ou_ligne_de_reponse,memoire,nouvelle_etape");
    // Unset cells are left empty between the commas.
    EXPECT_EQ(lines[1], "1,0,0.25,-12.5,0.1,-0,,,,7,");
    EXPECT_EQ(lines[2], "2,37,,,,,1,2,412,,");
    EXPECT_EQ(lines[3], "3,,,,,,,,,,1");
    // The zero written at row 5 shows as « 0 », not as an empty cell.
    EXPECT_EQ(lines[5], "5,,,,,,,,,0,");
    EXPECT_EQ(lines[10], "10,,,,,,,,,12345,");
}

TEST(HistoryCsv, AWholeRunGoesToItsLastRow)
{
    StoredRun run = testing_support::Made_Up_Run(2, 3, 0);
    const std::vector<std::string> lines = Lines(Record_Csv(run.record));
    ASSERT_EQ(lines.size(), static_cast<size_t>(run.record.SampleIndex) + 1);
    EXPECT_TRUE(lines.back().starts_with(std::to_string(run.record.SampleIndex) + ","));
    // A row past the cursor is written too.
    run.record.SetInt16(9, 6100, 1);
    EXPECT_EQ(Lines(Record_Csv(run.record)).size(), 6101u);
}

TEST(HistoryCsv, TheHistoryOneRunALineWithEveryField)
{
    ScopedLocale french(FrenchLocale);
    StoredRun two = testing_support::Made_Up_Run(2, 1, 0);
    two.summary.id = 4;
    two.summary.figures.speed[1] = 0.312f;
    two.summary.figures.precision[2] = 7.4;
    // A comma and quotes in the version force the field to be quoted.
    two.summary.version = "1,3 \"beta\"";
    StoredRun one = testing_support::Made_Up_Run(1, 2, 1);
    one.summary.id = 5;
    // With no timing, the timing columns come out empty.
    one.summary.timing.reset();

    // The lines follow the order of the summaries given, id 5 first.
    const std::vector<std::string> lines = Lines(History_Csv({one.summary, two.summary}));
    ASSERT_EQ(lines.size(), 3u);
    // The columns named in French, as the record's CSV names its own.
    EXPECT_EQ(lines[0],
              "numero,fin_utc,fin_heure_locale,epreuve,peripherique_commande_1,peripherique_commande_2,"
              "peripherique_commande_3,sensibilite_commande_1,sensibilite_commande_2,sensibilite_commande_3,"
              "indice_vitesse_1,indice_vitesse_2,indice_vitesse_3,indice_vitesse_4,indice_precision_1,"
              "indice_precision_2,indice_precision_3,indice_precision_4,sons_repondus,erreurs_sons,"
              "temps_reaction_ms,forme_apparitions,forme_comptee,nombre_montre_1,nombre_montre_2,nombre_montre_3,"
              "nombre_montre_4,nombre_tape_1,nombre_tape_2,nombre_tape_3,nombre_tape_4,erreurs_nombres,"
              "mesures_par_seconde,plus_longue_pause_ms,tranches_sans_mesure,mesures,etapes_decalees,"
              "pire_decalage_etape_ms,sons_joues,version_kelvo");
    EXPECT_TRUE(lines[1].starts_with("5,2024-03-02T12:00:00Z,")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("4,2024-03-01T12:00:00Z,")) << lines[2];

    // Field by field, by the names of the header.
    std::vector<std::string> names, values;
    std::string field;
    // A comma is appended so the last name is pushed as well.
    for (char c : lines[0] + ",")
        c == ',' ? (names.push_back(field), field.clear()) : void(field += c);
    // Splits a line on the commas outside quotes, keeping the quote characters in the cell, then
    // returns the cell in the column whose header is `name`.
    const auto value = [&](const std::string& line, const std::string& name) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line + ",") {
            if (c == '"')
                quoted = !quoted;
            if (c == ',' && !quoted)
                cells.push_back(cell), cell.clear();
            else
                cell += c;
        }
        const auto at = std::find(names.begin(), names.end(), name) - names.begin();
        return cells.at(static_cast<size_t>(at));
    };
    EXPECT_EQ(value(lines[2], "indice_vitesse_1"), "0.312");
    EXPECT_EQ(value(lines[2], "indice_precision_2"), "7.4");
    EXPECT_EQ(value(lines[2], "epreuve"), "2");
    EXPECT_EQ(value(lines[2], "peripherique_commande_1"), "1");
    EXPECT_EQ(value(lines[2], "sensibilite_commande_2"), "10");
    EXPECT_EQ(value(lines[2], "nombre_montre_4"), "29");
    // The version cell is wrapped in quotes, with each inner quote doubled.
    EXPECT_EQ(value(lines[2], "version_kelvo"), "\"1,3 \"\"beta\"\"\"");
    EXPECT_EQ(value(lines[1], "temps_reaction_ms"), "") << "Epreuve 1 has no tones";
    EXPECT_EQ(value(lines[1], "mesures_par_seconde"), "") << "no timing";
    EXPECT_EQ(value(lines[1], "forme_apparitions"), "12");
    EXPECT_EQ(value(lines[2], "sons_joues"), "1");
    // One header name for each entry of Run_Fields, so every field has its column.
    EXPECT_EQ(names.size(), Run_Fields().size());
}

}  // namespace
}  // namespace kelvo
