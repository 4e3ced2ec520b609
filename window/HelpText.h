// The help window's text: what principal component analysis is, how to read the picture, how to
// change a value and every key, then what the chart shows now.
#pragma once

#include <string>

#include "platform/HelpText.h"

// The help with what the chart shows now as its last section: `summary` (ChartSummary), then
// `separation` (SeparationSentence) and `changeNote` (ChangeNote), each left out when empty.
THelpText HelpFor(const std::string& summary, const std::string& separation = {},
                  const std::string& changeNote = {});
