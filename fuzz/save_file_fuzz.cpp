// The monster's save file as loading reads it: the bytes of "NAME.kst" into
// the saved fields, then what loading rebuilds from them; a loaded monster is
// saved and loaded again.
#include <cstddef>
#include <cstdint>

#include "promises.h"
#include "state/monster_file.h"
#include "ui/game_folder.h"

using namespace kestrava;
using namespace kestrava::fuzz;

namespace {

// A folder that cannot exist (/dev/null holds no files): a monster that says
// it has a picture finds none, and nothing is left on disk.
const GameFolder& noFolder() {
    static const GameFolder folder("/dev/null/kestrava", "/dev/null/kestrava");
    return folder;
}

const ReadCheck& loading() {
    static const ReadCheck check = [] {
        ReadCheck c;
        c.read = [](GameState& s, std::string_view bytes) { return loadMonsterBytes(s, noFolder(), bytes); };
        c.layout = fieldsOf(monsterSaveLayout());
        c.own = c.layout;
        c.own.insert({"LastShownDay", "MonsterPicture", "Sick", "SickDays", "BoostFactor"});
        return c;
    }();
    return check;
}

// What loading rebuilds from the saved fields.
void checkRebuilt(const GameState& s) {
    require(s.LastShownDay == s.DayCount && !s.LastShownDay.isEmpty() == !s.DayCount.isEmpty(),
            "a loaded monster has been shown its own day");
    require(s.BoostFactor == 1.0, "a loaded monster runs no boost");
    require(s.MonsterPicture.source.empty(), "a monster without a picture file has no picture");
    if (s.Condition == "風邪" || s.Condition == "肺炎") require(s.Sick == 1, "a loaded cold or pneumonia is an illness");
    if (s.Condition == "肺炎") require(s.SickDays == 10, "a loaded pneumonia has lasted ten days");
    require(!s.MonsterName.blank(), "a loaded monster has a name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto loaded = checkRead(bytes, loading());
    if (!loaded) return 0;
    checkRebuilt(*loaded);
    checkReadBack(*loaded, monsterSaveBytes(*loaded), loading(), "a loaded monster saved again");
    return 0;
}
