/*
 * Carries values between a GameState and record lines by walking a layout's field names and
 * looking each one up. Position alone ties a value to its field, so reordering a layout changes
 * what existing files mean. Reading checks the whole file before it stores the first value.
 */
#include "state/record_layout.h"

#include "state/game_state.h"

namespace kestrava {

std::vector<RecordLine> writeLayout(const GameState& state, const RecordLayout& layout) {
    std::vector<RecordLine> lines;
    lines.reserve(layout.size());
    for (const auto& row : layout) {
        RecordLine line;
        line.reserve(row.size());
        // The lookup is dereferenced untested, so a layout may hold only names that findField
        // knows.
        for (std::string_view name : row) line.push_back(readField(state, *findField(name)));
        lines.push_back(std::move(line));
    }
    return lines;
}

Status checkLayout(const RecordLayout& layout, const std::vector<RecordLine>& lines) {
    if (lines.size() != layout.size())
        return Status::fail("行の数が正しくありません（" + std::to_string(layout.size()) + "行のところに" +
                            std::to_string(lines.size()) + "行）");
    for (size_t i = 0; i < layout.size(); ++i) {
        // The inner loop runs to the layout's count, so this must come first: three names against
        // two values would index past the line.
        if (lines[i].size() != layout[i].size())
            return Status::fail(lineLabel(i) + "の値の数が正しくありません（" + std::to_string(layout[i].size()) +
                                "個のところに" + std::to_string(lines[i].size()) + "個）");
        for (size_t j = 0; j < layout[i].size(); ++j) {
            if (auto ok = checkField(*findField(layout[i][j]), lines[i][j]); !ok)
                return Status::fail(lineLabel(i) + "の" + std::to_string(j + 1) + "番目の値は" + ok.error());
        }
    }
    return Status::ok();
}

// Only the layout's fields are touched, and only once every value has fitted.
Status readLayout(GameState& state, const RecordLayout& layout, const std::vector<RecordLine>& lines) {
    if (auto ok = checkLayout(layout, lines); !ok) return ok;
    // The results are dropped because checkLayout has just accepted these same pairs of field and
    // value.
    for (size_t i = 0; i < layout.size(); ++i)
        for (size_t j = 0; j < layout[i].size(); ++j) (void)writeField(state, *findField(layout[i][j]), lines[i][j]);
    return Status::ok();
}

}  // namespace kestrava
