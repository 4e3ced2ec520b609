/*
 * Words which side of a component's axis each observation and variable falls on, and whether
 * component 1 splits observations 1–9 from 10–20. A sign counts as the chart words it
 * (WordedSign), so a value shown as 0,00 goes into a third group. GroupsSentence sorts scores and
 * loadings into three lists, which SidesText words with RangesText for observations and ListText
 * for variables. SeparationSentence takes majorities over component 1's scores in column 11 and
 * lists the observations that break them.
 */
#include "window/ComponentGroups.h"

namespace {

std::string N(int i) { return std::to_string(i); }

// "obserwacja 20", "obserwacje 1–9 i 20": the noun agrees with how many there are.
using NumbersText = std::string (*)(const std::vector<int>&);

std::string Counted(const std::vector<int>& numbers, const char* one, const char* many,
                    NumbersText text = RangesText) {
  // The singular noun is used only for exactly one number; none or several take the plural.
  return std::string(numbers.size() == 1 ? one : many) + " " + text(numbers);
}

// "1, 2, 5, 6, 8": the variables, each by its number.
std::string ListText(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) text += (i > 0 ? ", " : "") + N(numbers[i]);
  return text;
}

// "ujemne: obserwacje 1–9 i 20; dodatnie: 10–19": the noun once, on the first group that has
// members; an empty group is "brak".
std::string SidesText(const std::vector<int> (&sides)[3], const char* const (&labels)[3],
                      const char* one, const char* many, NumbersText numbers) {
  std::string text;
  bool named = false;
  for (int s = 0; s < 3; ++s) {
    // The first two groups are always named, an empty one as brak: all scores negative gives
    // "ujemne: obserwacje 1–20; dodatnie: brak".
    if (s == 2 && sides[s].empty()) break;  // nothing worded 0,00: not mentioned
    if (s > 0) text += "; ";
    text += std::string(labels[s]) + ": ";
    if (sides[s].empty()) {
      text += "brak";
    } else if (!named) {
      text += Counted(sides[s], one, many, numbers);
      named = true;
    } else {
      text += numbers(sides[s]);
    }
  }
  return text;
}

// 0 for the side a sign stands for in the order the words give: first, second, worded 0,00.
int Side(int sign, int firstSign) { return sign == 0 ? 2 : (sign == firstSign ? 0 : 1); }

}  // namespace

int WordedSign(double value) {
  // Compared on the printed text, so the sign matches what the reader sees rather than the stored
  // value.
  if (PolishNumber(value) == "0,00") return 0;
  return value < 0 ? -1 : 1;
}

std::string RangesText(const std::vector<int>& numbers) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    // Only runs of three or more become ranges, and two neighbours stay separate: 1, 2, 3, 5, 6, 9
    // gives "1–3, 5, 6 i 9". The input must rise, as the callers push it in rising order.
    if (j - i >= 2) {
      runs.push_back(N(numbers[i]) + "–" + N(numbers[j]));
    } else {
      for (size_t k = i; k <= j; ++k) runs.push_back(N(numbers[k]));
    }
    i = j + 1;
  }
  std::string text;
  for (size_t r = 0; r < runs.size(); ++r) {
    if (r > 0) text += r + 1 == runs.size() ? " i " : ", ";
    text += runs[r];
  }
  return text;
}

std::string GroupsSentence(const ObservationTable& table, const DrawnComponents& drawn, int c) {
  std::vector<int> scores[3], loadings[3];
  // Scores list the negative side first and loadings the positive side first; each label array
  // below follows that order.
  for (int i = 1; i <= kObservations; ++i) scores[Side(WordedSign(table[i][10 + c]), -1)].push_back(i);
  for (int v = 1; v <= kVariables; ++v) loadings[Side(WordedSign(drawn.Loadings[v][c]), 1)].push_back(v);
  static const char* const kScoreSides[3] = {"ujemne", "dodatnie", "równe 0,00"};
  static const char* const kLoadingSides[3] = {"dodatnie", "ujemne", "równe 0,00"};
  std::string variables = SidesText(loadings, kLoadingSides, "zmienna", "zmienne", ListText);
  return "Na składowej " + N(c) + " wyniki " + SidesText(scores, kScoreSides, "obserwacja", "obserwacje", RangesText) +
         ". Ładunki " + variables + ".";
}

std::string SeparationSentence(const ObservationTable& table) {
  // The sign most of a group's scores have, or 0 when neither sign holds more than half of it.
  const auto majority = [&](int first, int last) {
    int positive = 0, negative = 0;
    for (int i = first; i <= last; ++i) {
      const int s = WordedSign(table[i][11]);
      positive += s > 0;
      negative += s < 0;
    }
    // The majority must be strictly more than half: 5 of the 9 early observations, 6 of the 11
    // late ones. Scores worded 0,00 count for neither side.
    const int half = (last - first + 1) / 2;
    return positive > half ? 1 : (negative > half ? -1 : 0);
  };
  const int early = majority(1, 9), late = majority(10, 20);
  if (early == 0 || late == 0 || early == late)
    return "Składowa 1 nie oddziela teraz obserwacji 1–9 od 10–20: wyniki tych dwóch grup nie leżą "
           "przeważnie po przeciwnych stronach jej osi.";
  std::vector<int> strays;
  for (int i = 1; i <= kObservations; ++i)
    if (WordedSign(table[i][11]) != (i <= 9 ? early : late)) strays.push_back(i);
  const char* sides[2] = {"ujemne", "dodatnie"};
  std::string text = "Składowa 1 oddziela obserwacje 1–9 od 10–20: pierwsza grupa ma przeważnie wyniki " +
                     std::string(sides[early > 0]) + ", druga " + sides[late > 0] + ". ";
  if (strays.empty()) return text + "Każda obserwacja idzie za swoją grupą.";
  return text + (strays.size() == 1 ? "Za swoją grupą nie idzie " : "Za swoimi grupami nie idą ") +
         Counted(strays, "obserwacja", "obserwacje") + ".";
}
