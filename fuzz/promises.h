// What every reader of a record file promises, checked on any bytes:
//   - a read that fails changes nothing (or, for the settings, gives the
//     defaults and changes nothing else);
//   - a read that succeeds changes only its own fields, and what it reads
//     does not depend on what the state held before;
//   - what was read, written and read again comes back alike (numbers equal
//     to the 15 significant digits the format writes).
// A broken promise prints what broke and aborts, so that libFuzzer keeps the
// input that broke it.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "state/record_layout.h"

namespace kestrava::fuzz {

using FieldNames = std::set<std::string_view>;
using Reader = std::function<Status(GameState&, std::string_view bytes)>;

// Where the checks tell what they saw (a read refused and why, the bytes a
// read wrote back), so that a replay of the seeds can print it and two
// builds can be compared; nowhere unless set.
void setWitness(std::function<void(const std::string&)> witness);
void tell(const std::string& what);
// A short digest of the bytes (FNV-1a, 64 bits): enough to tell two builds'
// bytes apart.
std::string digest(std::string_view bytes);

// Stops the run with the message.
[[noreturn]] void fail(const std::string& what);
// Stops the run with the message when the promise does not hold.
void require(bool holds, std::string_view what);

// The fields a layout carries.
FieldNames fieldsOf(const RecordLayout& layout);

// Every field holding a value of its kind, so that a stray change shows.
const GameState& busyState();

// Two values alike: the same kind and text or flag, numbers equal to 15
// significant digits.
bool sameValue(const RecordValue& a, const RecordValue& b);
std::string show(const RecordValue& value);

// Every field of the name table outside `own` holds in `after` what it held
// in `before`.
void requireOthersUnchanged(const GameState& before, const GameState& after, const FieldNames& own,
                            const std::string& what);
// The named fields hold alike values in a and b.
void requireSameFields(const GameState& a, const GameState& b, const FieldNames& names, const std::string& what);

struct ReadCheck {
    Reader read;
    // The fields a successful read may change, and among them those that it
    // takes from the file.
    FieldNames own;
    FieldNames layout;
    // What a failed read does to the state: nothing, unless this says otherwise.
    std::function<void(GameState&)> onFailure;
};

// Reads the bytes into an empty state and into a busy one and checks the
// promises of a read. Gives the state read from the empty start when the
// read succeeded.
std::optional<GameState> checkRead(std::string_view bytes, const ReadCheck& check);

// Reads written bytes back into an empty state: the read succeeds and the
// layout's fields come back as `original` holds them.
void checkReadBack(const GameState& original, const Result<std::string>& written, const ReadCheck& check,
                   const std::string& what);

}  // namespace kestrava::fuzz
