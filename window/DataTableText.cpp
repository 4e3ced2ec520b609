/*
 * Builds the table window from the observation table: one row per observation and one column per
 * variable, with exactly those cells editable. Only when the components view shows drawn
 * components does it add two score columns, two loading rows and a note with the shares, the
 * groups and the change note. Otherwise the note points to the chart summary.
 */
#include "window/DataTableText.h"

#include "window/ChartSummary.h"
#include "window/ComponentGroups.h"

namespace {

std::string N(int i) { return std::to_string(i); }

}  // namespace

TDataTable DataTableFor(const ObservationTable& table, bool componentsView, const DrawnComponents& drawn,
                        bool painted, const std::string& message, const std::string& changeNote) {
  TDataTable t;
  t.Title = "Tabela danych";
  t.Message = message;
  t.EditableRows = kObservations;
  t.EditableColumns = kVariables;
  // A failed computation leaves Drawn false, so the table falls back to the data-only layout even
  // in the components view.
  const bool components = componentsView && drawn.Drawn;
  for (int k = 1; k <= kVariables; ++k) t.ColumnHeaders.push_back("Zmienna " + N(k));
  if (components)
    for (int c = 1; c <= 2; ++c) t.ColumnHeaders.push_back("Wynik " + N(c));
  for (int i = 1; i <= kObservations; ++i) {
    t.RowHeaders.push_back("Obserwacja " + N(i));
    std::vector<std::string> row;
    for (int k = 1; k <= kVariables; ++k) row.push_back(PolishNumber(table[i][k]));
    if (components)
      for (int c = 1; c <= 2; ++c) row.push_back(PolishNumber(table[i][10 + c]));
    t.Cells.push_back(row);
  }
  if (components) {
    for (int c = 1; c <= 2; ++c) {
      t.RowHeaders.push_back("Ładunki składowej " + N(c));
      std::vector<std::string> row;
      for (int k = 1; k <= kVariables; ++k) row.push_back(PolishNumber(drawn.Loadings[k][c]));
      // Pads each loading row with two empty cells, so it has as many cells as there are headers.
      row.resize(kVariables + 2);  // no loading under the scores
      t.Cells.push_back(row);
    }
    t.Note = SharesSentence(drawn) + ".";
    for (int c = 1; c <= 2; ++c) t.Note += " " + GroupsSentence(table, drawn, c);
    if (!changeNote.empty()) t.Note += " " + changeNote;
  } else {
    t.Note = "Wyniki, ładunki i udziały wariancji nie są pokazane. " +
             ChartSummary(table, componentsView, drawn, painted);
  }
  return t;
}
