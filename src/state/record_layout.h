// A record file's layout: for each line, the GameState fields it carries, in
// order. Writing and reading go through the same layout, value for value.
#pragma once

#include <string_view>
#include <vector>

#include "state/record_format.h"
#include "state/result.h"

namespace kestrava {

struct GameState;

using RecordLayout = std::vector<std::vector<std::string_view>>;

std::vector<RecordLine> writeLayout(const GameState& state, const RecordLayout& layout);

// Fills the layout's fields from the lines: all of them, or, when a line or a
// value does not fit, none (the state is left as it was).
Status readLayout(GameState& state, const RecordLayout& layout, const std::vector<RecordLine>& lines);

// Whether every line and value fits the layout, with the reasons readLayout
// gives, without touching any state.
Status checkLayout(const RecordLayout& layout, const std::vector<RecordLine>& lines);

}  // namespace kestrava
