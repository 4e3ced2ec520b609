// What the edits since the components were last shown changed in them, in words for a learner:
// the edited values, the shares, the largest loadings, the scores that changed side, and a
// component that came back turned round or pointing another way.
#pragma once

#include <string>

#include "analysis/ObservationTable.h"
#include "window/ChartMeaning.h"

// The components view as it was shown: its table with the scores, and its loadings and shares.
struct ShownComponents {
  ObservationTable Table{};
  DrawnComponents Drawn{};
};

// Below this dot product of a component's loadings with its previous ones the component came
// back reversed; up to 0,5 it points another way.
constexpr double kReversedBelow = -0.5;
constexpr double kTurnedUpTo = 0.5;

// The note comparing `now` with `before`; empty when no value differs between the two.
std::string ChangeNote(const ShownComponents& before, const ShownComponents& now);
