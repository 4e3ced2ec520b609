// The pattern a component finds, in words: which observations lie on either side of its axis and
// which variables pull either way, and whether component 1 still tells apart the two groups the
// table was made of (observations 1 to 9 and 10 to 20).
#pragma once

#include <string>
#include <vector>

#include "analysis/ObservationTable.h"
#include "window/ChartMeaning.h"

// -1, 0 or 1: the sign of a value as the chart words it; a value worded 0,00 has none.
int WordedSign(double value);

// "1–9 i 20", "3", "1, 2, 5": numbers in rising order, runs of three or more as ranges.
std::string RangesText(const std::vector<int>& numbers);

// "Na składowej 1 wyniki ujemne: obserwacje 1–9 i 20; dodatnie: 10–19. Ładunki dodatnie:
// zmienne 1, 2, 5, 6, 8; ujemne: 3, 4, 7, 9, 10."
std::string GroupsSentence(const ObservationTable& table, const DrawnComponents& drawn, int c);

// Whether component 1 separates observations 1–9 from 10–20 (most of each group on its own side
// of the axis, the two on opposite sides), and which observations do not follow their group.
std::string SeparationSentence(const ObservationTable& table);
