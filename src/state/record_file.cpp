#include "state/record_file.h"

#include "state/shift_jis.h"
#include "ui/game_folder.h"

namespace kestrava {

Result<std::vector<RecordLine>> readRecordBytes(std::string_view bytes) {
    auto text = shiftJisToUtf8(bytes);
    if (!text) return Result<std::vector<RecordLine>>::fail(text.error());
    return parseRecord(text.value());
}

Result<std::string> writeRecordBytes(const std::vector<RecordLine>& lines) { return utf8ToShiftJis(writeRecord(lines)); }

Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines) {
    auto bytes = writeRecordBytes(lines);
    if (!bytes) return Status::fail(std::string(path) + ": " + bytes.error());
    return folder.write(path, bytes.value());
}

}  // namespace kestrava
