// A run's report as a PDF (its figures on one page, its details on a
// second), and the export of a run from the results
// window: the report, or the raw record as CSV.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "common/CueList.h"
#include "history/StoredRun.h"

class QWidget;

namespace kelvo {

// The report of `run` (`summary` and `record`) in A4 portrait: the date, the
// test and the commands, the graph of the whole run with its four curves, the
// step marks and the tone bars, every figure as the results window writes it
// with a line that reads each index, the memory results and, when known, how
// well the run kept time. `banner` is the skin's picture across the top. A
// second page gives the run's details as the results window's "Détails" shows
// them; what needs the run's `cues` shows "—" without them.
// False when the file cannot be written (errno tells why, as Export_File
// leaves it; 0 when the report could not be drawn).
bool Write_Run_Report(const QString& path, const RunSummary& summary, const TestRecord& record, const QPixmap& banner,
                      const std::optional<CueList>& cues = std::nullopt);

// The raw record of `run` as CSV; a practice run's has its settings, as its
// results window shows them, in a row above the header, a line a field; a run
// whose tones were not played has SilentCsvField in that row (of its own for
// a test), its columns as any run's.
std::string Export_Csv(const StoredRun& run);
inline constexpr const char* SilentCsvField = "sons non joués";

// "kelvo-2024-03-01-1425", from the run's local time.
QString Export_Base_Name(const RunSummary& summary);

// The save dialog over `parent` for the report (PDF, the type suggested) or
// the record (CSV); the file is written once the user has chosen, and a file
// that cannot be written is told, and `written` is handed the path of a file
// that was. The run is copied: the dialog may outlive whatever holds it.
void Export_Run(QWidget* parent, const RunSummary& summary, const TestRecord& record, const QPixmap& banner,
                const std::optional<CueList>& cues = std::nullopt,
                std::function<void(const QString& path)> written = {});

}  // namespace kelvo
