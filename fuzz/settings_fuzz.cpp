// Config.ksc as the title screen reads it. A file that cannot be read gives
// the default settings and changes nothing else; one that is read is written
// and read again.
#include <cstddef>
#include <cstdint>

#include "promises.h"
#include "state/record_file.h"
#include "state/settings_file.h"

using namespace kestrava;
using namespace kestrava::fuzz;

namespace {

const ReadCheck& reading() {
    static const ReadCheck check = [] {
        ReadCheck c;
        c.read = readSettingsBytes;
        c.layout = fieldsOf(settingsLayout());
        c.own = c.layout;
        c.onFailure = applyDefaultSettings;
        return c;
    }();
    return check;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = checkRead(bytes, reading());
    if (!read) return 0;
    checkReadBack(*read, writeRecordBytes(writeLayout(*read, settingsLayout())), reading(), "settings written again");
    return 0;
}
