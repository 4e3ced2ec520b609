/*
 * Builds a note, in Polish, on what an edit changed between the components last shown and those
 * shown now. ChangeNote returns an empty string when no table cell differs. Otherwise it joins the
 * edited cells, both components' shares, any change of largest loading and the scores whose worded
 * sign changed. It ends with each component's direction, judged by the dot product of its loadings
 * before and after. Only components 1 and 2 are compared; their scores are read from table columns
 * 11 and 12.
 */
#include "window/ChangeNote.h"

#include <vector>

#include "window/ChartSummary.h"
#include "window/ComponentGroups.h"
#include "window/ComponentsPicture.h"

namespace {

std::string N(int i) { return std::to_string(i); }

// Beyond three edited cells only a count is added: with five edits, three are named, then " i
// jeszcze 2".
constexpr int kCellsNamed = 3;

// Leading spaces of PercentText's result are cut so the share reads inside a sentence and compares
// as plain text.
std::string Percent(double share) {
  std::string text = PercentText(share);
  return text.erase(0, text.find_first_not_of(' '));
}

std::string EditedCells(const ObservationTable& before, const ObservationTable& now) {
  std::vector<std::string> cells;
  // Variable in the outer loop, so the named cells are ordered by variable, then observation.
  for (int v = 1; v <= kVariables; ++v)
    for (int i = 1; i <= kObservations; ++i)
      if (before[i][v] != now[i][v])
        cells.push_back("zmienna " + N(v) + ", obserwacja " + N(i) + " z " + PolishNumber(before[i][v]) +
                        " na " + PolishNumber(now[i][v]));
  if (cells.empty()) return {};
  std::string text = cells.size() == 1 ? "Od ostatnio pokazanych składowych zmieniona wartość: "
                                       : "Od ostatnio pokazanych składowych zmienione wartości: ";
  for (size_t k = 0; k < cells.size() && k < kCellsNamed; ++k) text += (k > 0 ? "; " : "") + cells[k];
  if (cells.size() > kCellsNamed) text += " i jeszcze " + N(static_cast<int>(cells.size() - kCellsNamed));
  return text + ".";
}

std::string Shares(const DrawnComponents& before, const DrawnComponents& now) {
  std::string text;
  for (int c = 1; c <= 2; ++c) {
    text += (c == 1 ? "Składowa 1: " : "; składowa 2: ") + ShareWords(now.Shares[c]);
    const std::string was = Percent(before.Shares[c]);
    // Compared as worded percentages: a share that moves within the same whole percent reads ",
    // jak przedtem".
    text += was == Percent(now.Shares[c]) ? ", jak przedtem" : ", przedtem " + was;
  }
  return text + ".";
}

std::string LargestLoadings(const ShownComponents& before, const ShownComponents& now) {
  std::string text;
  for (int c = 1; c <= 2; ++c) {
    const ComponentPattern a = PatternOf(before.Table, before.Drawn, c);
    const ComponentPattern b = PatternOf(now.Table, now.Drawn, c);
    const std::string was = "zmienna " + N(a.Variables[0]) + " (" + PolishNumber(a.Loadings[0]) + ")";
    const std::string is = "zmienna " + N(b.Variables[0]) + " (" + PolishNumber(b.Loadings[0]) + ")";
    // Said only when the largest loading's variable or its worded value differs.
    if (was != is) text += " Największy ładunek składowej " + N(c) + ": " + is + ", przedtem " + was + ".";
  }
  return text;
}

std::string SignChanges(const ObservationTable& before, const ObservationTable& now) {
  std::string text;
  for (int c = 1; c <= 2; ++c) {
    std::vector<int> changed;
    for (int i = 1; i <= kObservations; ++i)
      if (WordedSign(before[i][10 + c]) != WordedSign(now[i][10 + c])) changed.push_back(i);
    if (changed.empty()) continue;
    text += (text.empty() ? "" : "; ") + std::string("na składowej ") + N(c) +
            (changed.size() == 1 ? " obserwacja " : " obserwacje ") + RangesText(changed);
  }
  return text.empty() ? "Żaden wynik nie zmienił znaku." : "Wyniki o zmienionym znaku: " + text + ".";
}

std::string Directions(const DrawnComponents& before, const DrawnComponents& now) {
  std::string text;
  for (int c = 1; c <= 2; ++c) {
    double dot = 0.0;
    for (int v = 1; v <= kVariables; ++v) dot += before.Loadings[v][c] * now.Loadings[v][c];
    // Below kReversedBelow the axis counts as reversed, up to kTurnedUpTo as turned; above that
    // nothing is said.
    if (dot < kReversedBelow)
      text += " Składowa " + N(c) +
              " wróciła odwrócona: to prawie ta sama oś, skierowana w przeciwną stronę, więc jej "
              "słupki i jej wyniki zmieniły stronę razem. Samo odwrócenie nic nie mówi o danych.";
    else if (dot <= kTurnedUpTo)
      text += " Składowa " + N(c) + " wskazuje teraz inny kierunek niż przedtem.";
  }
  return text;
}

}  // namespace

std::string ChangeNote(const ShownComponents& before, const ShownComponents& now) {
  const std::string cells = EditedCells(before.Table, now.Table);
  // With no edited cell the whole note is empty, even if the drawn components differ.
  if (cells.empty()) return {};
  return cells + " " + Shares(before.Drawn, now.Drawn) + LargestLoadings(before, now) + " " +
         SignChanges(before.Table, now.Table) + Directions(before.Drawn, now.Drawn);
}
