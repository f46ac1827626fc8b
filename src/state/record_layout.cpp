#include "state/record_layout.h"

#include "state/game_state.h"

namespace kestrava {

std::vector<RecordLine> writeLayout(const GameState& state, const RecordLayout& layout) {
    std::vector<RecordLine> lines;
    for (const auto& row : layout) {
        RecordLine line;
        for (std::string_view name : row) line.push_back(readField(state, *findField(name)));
        lines.push_back(std::move(line));
    }
    return lines;
}

Status readLayout(GameState& state, const RecordLayout& layout, const std::vector<RecordLine>& lines) {
    if (lines.size() != layout.size())
        return Status::fail("行の数が正しくありません（" + std::to_string(layout.size()) + "行のところに" +
                            std::to_string(lines.size()) + "行）");
    // Only the layout's fields are touched: take a copy of them, fill that,
    // and write back once everything has fitted.
    GameState read;
    for (size_t i = 0; i < layout.size(); ++i) {
        if (lines[i].size() != layout[i].size())
            return Status::fail(lineLabel(i) + "の値の数が正しくありません（" + std::to_string(layout[i].size()) +
                                "個のところに" + std::to_string(lines[i].size()) + "個）");
        for (size_t j = 0; j < layout[i].size(); ++j) {
            const FieldRef& field = *findField(layout[i][j]);
            if (auto ok = writeField(read, field, lines[i][j]); !ok)
                return Status::fail(lineLabel(i) + "の" + std::to_string(j + 1) + "番目の値は" + ok.error());
        }
    }
    for (const auto& row : layout) {
        for (std::string_view name : row) {
            const FieldRef& field = *findField(name);
            (void)writeField(state, field, readField(read, field));
        }
    }
    return Status::ok();
}

}  // namespace kestrava
