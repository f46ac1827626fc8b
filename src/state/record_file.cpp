#include "state/record_file.h"

#include "state/shift_jis.h"
#include "ui/game_folder.h"

namespace kestrava {

namespace {

// The line (0 is the first) of the first bytes that are not Shift-JIS. A line
// feed is never the second byte of a Shift-JIS character, so the file splits
// on it safely.
size_t firstLineNotShiftJis(std::string_view bytes) {
    size_t index = 0;
    for (size_t start = 0; start <= bytes.size(); ++index) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (!shiftJisToUtf8(bytes.substr(start, end - start))) return index;
        start = end + 1;
    }
    return index;
}

}  // namespace

Result<std::string> recordFileBytes(const GameFolder& folder, std::string_view path) {
    auto bytes = folder.readStart(path, kMaxRecordBytes + 1);
    if (!bytes) return Result<std::string>::fail(folder.locate(path) ? "ファイルを読めません" : "ファイルが見つかりません");
    if (bytes.value().size() > kMaxRecordBytes) return Result<std::string>::fail(std::string(kRecordTooLarge));
    return bytes;
}

Result<std::vector<RecordLine>> readRecordBytes(std::string_view bytes) {
    if (bytes.size() > kMaxRecordBytes) return Result<std::vector<RecordLine>>::fail(std::string(kRecordTooLarge));
    auto text = shiftJisToUtf8(bytes);
    if (!text)
        return Result<std::vector<RecordLine>>::fail(lineLabel(firstLineNotShiftJis(bytes)) + "にShift-JISとして読めない文字があります");
    return parseRecord(text.value());
}

Result<std::string> writeRecordBytes(const std::vector<RecordLine>& lines) { return utf8ToShiftJis(writeRecord(lines)); }

Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines) {
    auto bytes = writeRecordBytes(lines);
    if (!bytes) return Status::fail(std::string(path) + ": " + bytes.error());
    return folder.write(path, bytes.value());
}

}  // namespace kestrava
