#include "state/record_file.h"

#include "state/shift_jis.h"
#include "ui/game_folder.h"

namespace kestrava {

Result<std::vector<RecordLine>> readRecordFile(const GameFolder& folder, std::string_view path) {
    auto bytes = folder.read(path);
    if (!bytes) return Result<std::vector<RecordLine>>::fail(bytes.error());
    auto text = shiftJisToUtf8(bytes.value());
    if (!text) return Result<std::vector<RecordLine>>::fail(std::string(path) + ": " + text.error());
    auto lines = parseRecord(text.value());
    if (!lines) return Result<std::vector<RecordLine>>::fail(std::string(path) + ": " + lines.error());
    return lines;
}

Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines) {
    auto bytes = utf8ToShiftJis(writeRecord(lines));
    if (!bytes) return Status::fail(std::string(path) + ": " + bytes.error());
    return folder.write(path, bytes.value());
}

}  // namespace kestrava
