// Reading and writing whole record files: Shift-JIS on disk, UTF-8 inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/record_format.h"
#include "state/result.h"

namespace kestrava {

class GameFolder;

// No record file is larger: a save is under a kilobyte, and one with every
// number at its longest under 30 KB. No more than this is read of a file in
// a record file's place, and a larger one is refused before any of it is
// looked at (a file of millions of empty lines would cost a gigabyte).
inline constexpr size_t kMaxRecordBytes = 64 * 1024;
// What a record file larger than that is told by (a message for the player).
inline constexpr std::string_view kRecordTooLarge = "ファイルが64KBより大きいです";

// The bytes of a record file in the game folder, or why there are none.
Result<std::string> recordFileBytes(const GameFolder& folder, std::string_view path);

// A file's bytes as they stand on disk, and back: every record file of the
// game is read and written through these two.
Result<std::vector<RecordLine>> readRecordBytes(std::string_view bytes);
Result<std::string> writeRecordBytes(const std::vector<RecordLine>& lines);

Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines);

}  // namespace kestrava
