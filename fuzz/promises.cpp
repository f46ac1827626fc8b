/*
 * Checks a record reader by running it and comparing states field by field, aborting at the first
 * difference. checkRead gives the same bytes to an empty state and to one filled with marker
 * values, so that both a stray write and a result leaning on old contents show up. checkReadBack
 * reads what a writer produced and compares it with the original state. Both compare through
 * requireFields, which walks the table of state fields, and report through tell, which stays
 * silent until setWitness is called.
 */
#include "promises.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace kestrava::fuzz {

namespace {

std::function<void(const std::string&)>& witness() {
    // Starts as an empty function, which tests false, so tell does nothing until setWitness fills
    // it.
    static std::function<void(const std::string&)> w;
    return w;
}

}  // namespace

void tell(const std::string& what) {
    if (witness()) witness()(what);
}

std::string digest(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The bytes are taken as unsigned: a sign-extended 0x80 or above would change the hash on
    // platforms where char is signed.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    // Sixteen hex digits, zero-padded, and the terminating null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

void setWitness(std::function<void(const std::string&)> w) { witness() = std::move(w); }

void fail(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

void require(bool holds, std::string_view what) {
    if (!holds) fail(std::string(what));
}

FieldNames fieldsOf(const RecordLayout& layout) {
    FieldNames names;
    // The set holds views, not copies, so the characters of the names must outlive it.
    for (const auto& line : layout) names.insert(line.begin(), line.end());
    return names;
}

namespace {

GameState makeBusyState() {
    GameState s;
    for (const FieldRef& field : gameStateFields()) {
        std::visit(
            [&s](auto member) {
                auto& value = s.*member;
                using Kind = std::decay_t<decltype(value)>;
                // The kinds are told apart at compile time; one that matches no test must have a
                // source member, or this does not compile.
                if constexpr (std::is_same_v<Kind, Whole>) value = 777;
                else if constexpr (std::is_same_v<Kind, Real>) value = 777.25;
                else if constexpr (std::is_same_v<Kind, Text>) value = "前の値";
                else if constexpr (std::is_same_v<Kind, TrueFalse>) value = TrueFalse::of(true);
                else if constexpr (std::is_same_v<Kind, OneZero>) value = 1;
                else if constexpr (std::is_same_v<Kind, AnyValue>) value = AnyValue(std::string("前の値"));
                else value.source = "前の絵.gif";
            },
            field.member);
    }
    return s;
}

}  // namespace

const GameState& busyState() {
    static const GameState busy = makeBusyState();
    return busy;
}

namespace {

std::string fifteenDigits(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

}  // namespace

bool sameValue(const RecordValue& a, const RecordValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case RecordValue::Kind::Empty: return true;
    // The first test makes 0 and -0 alike, which print differently. The second accepts 0.1 + 0.2
    // for 0.3: they differ as doubles, but both print as 0.3.
    case RecordValue::Kind::Number: return a.number == b.number || fifteenDigits(a.number) == fifteenDigits(b.number);
    case RecordValue::Kind::Text: return a.text == b.text;
    case RecordValue::Kind::Flag: return a.flag == b.flag;
    }
    return false;
}

std::string show(const RecordValue& value) {
    switch (value.kind) {
    case RecordValue::Kind::Empty: return "(empty)";
    case RecordValue::Kind::Number: {
        char buf[64];
        // Seventeen digits tell any two doubles apart, so a reported difference is visible in the
        // message.
        std::snprintf(buf, sizeof buf, "%.17g", value.number);
        return buf;
    }
    case RecordValue::Kind::Text: return "\"" + value.text + "\"";
    case RecordValue::Kind::Flag: return value.flag ? "#TRUE#" : "#FALSE#";
    }
    return "?";
}

namespace {

void requireFields(const GameState& a, const GameState& b, const std::string& what,
                   const std::function<bool(std::string_view)>& compared) {
    for (const FieldRef& field : gameStateFields()) {
        // Only fields in the table are looked at; a name in the caller's set that the table lacks
        // is passed over silently.
        if (!compared(field.name)) continue;
        const RecordValue va = readField(a, field), vb = readField(b, field);
        if (!sameValue(va, vb)) fail(what + ": " + std::string(field.name) + " " + show(va) + " became " + show(vb));
    }
}

}  // namespace

void requireOthersUnchanged(const GameState& before, const GameState& after, const FieldNames& own,
                            const std::string& what) {
    requireFields(before, after, what, [&](std::string_view name) { return !own.count(name); });
}

void requireSameFields(const GameState& a, const GameState& b, const FieldNames& names, const std::string& what) {
    requireFields(a, b, what, [&](std::string_view name) { return names.count(name) > 0; });
}

std::optional<GameState> checkRead(std::string_view bytes, const ReadCheck& check) {
    std::optional<GameState> fromEmpty;
    bool first = true, succeeded = false;
    // Static, and read through pointers, so that the address can tell below which start is being
    // checked.
    static const GameState empty;
    for (const GameState* start : {&empty, &busyState()}) {
        const GameState& before = *start;
        GameState after = before;
        const Status read = check.read(after, bytes);
        // Success must not depend on the start. This also guards the comparison below: when the
        // second read succeeds, the first did too and fromEmpty holds a state.
        if (!first) require(static_cast<bool>(read) == succeeded, "the same bytes read differently from another state");
        if (!read) {
            require(!read.error().empty(), "a failed read says why");
            // The expected state begins as the untouched start; onFailure then applies the changes
            // a failed read is allowed. The empty set of names leaves no field out of the
            // comparison.
            GameState expected = before;
            if (check.onFailure) check.onFailure(expected);
            requireOthersUnchanged(expected, after, {}, "a failed read (" + read.error() + ") changed the state");
        } else {
            requireOthersUnchanged(before, after, check.own, "a read changed a field that is not its own");
            if (first) fromEmpty = after;
            else requireSameFields(*fromEmpty, after, check.layout, "a read depends on the state it read into");
        }
        succeeded = static_cast<bool>(read);
        first = false;
        // Told for the empty start alone, so each input gives one line, not two.
        if (start == &empty) tell(read ? "read" : "refused: " + read.error());
    }
    return fromEmpty;
}

void checkReadBack(const GameState& original, const Result<std::string>& written, const ReadCheck& check,
                   const std::string& what) {
    if (!written) fail(what + ": what was read cannot be written: " + written.error());
    // Read into an empty state, so a field the writer left out cannot match by keeping its old
    // value.
    GameState back;
    const Status read = check.read(back, written.value());
    if (!read) fail(what + ": what was written cannot be read: " + read.error() + "\n" + written.value());
    requireSameFields(original, back, check.layout, what + ": written and read back");
    tell(what + ": " + std::to_string(written.value().size()) + " bytes " + digest(written.value()));
}

}  // namespace kestrava::fuzz
