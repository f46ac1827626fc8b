// Skill files as the battle, the skill box and the visitors read them (all
// nine lines) and as the gym reads them (the first two). A skill that was
// read is written back both ways the game writes skills (plainly, and as a
// player-made skill with its quoted numbers) and read again.
#include <cstddef>
#include <cstdint>

#include "promises.h"
#include "skills/skill_file.h"
#include "state/record_file.h"

using namespace kestrava;
using namespace kestrava::fuzz;

namespace {

ReadCheck readerOf(Status (*read)(GameState&, std::string_view), const RecordLayout& layout) {
    ReadCheck c;
    c.read = read;
    c.layout = fieldsOf(layout);
    c.own = c.layout;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ReadCheck whole = readerOf(readSkillBytes, skillFileLayout());
    static const ReadCheck head = readerOf(readSkillHeadBytes, skillFileHeadLayout());
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const auto read = checkRead(bytes, whole)) {
        checkReadBack(*read, writeRecordBytes(writeLayout(*read, skillFileLayout())), whole, "a skill written again");
        checkReadBack(*read, writeRecordBytes(madeSkillLines(*read)), whole, "a skill written as a player-made one");
    }
    if (const auto read = checkRead(bytes, head))
        checkReadBack(*read, writeRecordBytes(writeLayout(*read, skillFileHeadLayout())), head, "a skill's head written again");
    return 0;
}
