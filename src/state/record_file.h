// Reading and writing whole record files: Shift-JIS on disk, UTF-8 inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/record_format.h"
#include "state/result.h"

namespace kestrava {

class GameFolder;

// The bytes of a record file in the game folder, or why there are none.
Result<std::string> recordFileBytes(const GameFolder& folder, std::string_view path);

// A file's bytes as they stand on disk, and back: every record file of the
// game is read and written through these two.
Result<std::vector<RecordLine>> readRecordBytes(std::string_view bytes);
Result<std::string> writeRecordBytes(const std::vector<RecordLine>& lines);

Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines);

}  // namespace kestrava
