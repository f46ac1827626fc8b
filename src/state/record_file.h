// Reading and writing whole record files: Shift-JIS on disk, UTF-8 inside.
#pragma once

#include <string_view>
#include <vector>

#include "state/record_format.h"
#include "state/result.h"

namespace kestrava {

class GameFolder;

Result<std::vector<RecordLine>> readRecordFile(const GameFolder& folder, std::string_view path);
Status writeRecordFile(const GameFolder& folder, std::string_view path, const std::vector<RecordLine>& lines);

}  // namespace kestrava
