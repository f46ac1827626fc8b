// A record file's layout: for each line, the GameState fields it carries, in
// order. Writing and reading go through the same layout, value for value.
#pragma once

#include <string_view>
#include <vector>

#include "state/record_format.h"
#include "state/result.h"

namespace kestrava {

struct GameState;
struct FieldRef;

using RecordLayout = std::vector<std::vector<std::string_view>>;
// A layout with its fields looked up once, for a reader that fills the same
// layout over and over.
using FieldLayout = std::vector<std::vector<const FieldRef*>>;
FieldLayout fieldLayout(const RecordLayout& layout);

std::vector<RecordLine> writeLayout(const GameState& state, const RecordLayout& layout);

// Fills the layout's fields from the lines: all of them, or, when a line or a
// value does not fit, none (the state is left as it was).
Status readLayout(GameState& state, const RecordLayout& layout, const std::vector<RecordLine>& lines);

// The two halves of readLayout, for a reader that keeps checked lines to
// fill a state from them again later: whether every line and value fits
// (the same reasons as readLayout), and the filling of lines that fit (the
// layout's lines from the first; more lines are left alone).
Status checkLayout(const RecordLayout& layout, const std::vector<RecordLine>& lines);
void putLayout(GameState& state, const FieldLayout& layout, const std::vector<RecordLine>& lines);

}  // namespace kestrava
