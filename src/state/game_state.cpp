/*
 * Gives access to the fields of GameState by name, so that code handling records need not know
 * them one by one. A name leads to a FieldRef, and the member pointer in it selects the toRecord
 * or fromRecord overload for the field's type. Writing, checking and converting ahead all go
 * through the same fromRecord overloads, so they accept and refuse alike. Only putFieldValue skips
 * them, since its value is already converted.
 */
#include "state/game_state.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace kestrava {

const std::vector<FieldRef>& gameStateFields() {
    // The list that declares the struct's members is included again with another FIELD, so a field
    // added there appears here by itself, in the same order. The table is never changed once
    // built, which keeps pointers to its entries valid.
    static const std::vector<FieldRef> table = {
#define FIELD(kind, name) {#name, &GameState::name},
#include "state/game_state_fields.inc"
#undef FIELD
    };
    return table;
}

// Every record read and write looks its fields up by name: a hash table,
// built once, instead of a walk along the whole list.
const FieldRef* findField(std::string_view name) {
    // The map holds pointers into the static table and copies no entries, so the pointer findField
    // returns stays good for later calls.
    static const std::unordered_map<std::string_view, const FieldRef*> byName = [] {
        std::unordered_map<std::string_view, const FieldRef*> table;
        for (const auto& f : gameStateFields()) table.emplace(f.name, &f);
        return table;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

namespace {

// Empty is kept apart from 0 on the way out, and fromRecord clears the field again on the way in,
// so the difference survives a round trip.
RecordValue toRecord(const Whole& v) { return v.isEmpty() ? RecordValue::empty() : RecordValue::ofNumber(static_cast<double>(static_cast<long long>(v))); }
RecordValue toRecord(const Real& v) { return v.isEmpty() ? RecordValue::empty() : RecordValue::ofNumber(v); }
RecordValue toRecord(const Text& v) { return v.isEmpty() ? RecordValue::empty() : RecordValue::ofText(v.str()); }
RecordValue toRecord(const TrueFalse& v) { return v.isEmpty() ? RecordValue::empty() : RecordValue::ofFlag(v.isTrue()); }
RecordValue toRecord(const OneZero& v) { return v.isEmpty() ? RecordValue::empty() : RecordValue::ofNumber(static_cast<double>(v.value())); }
RecordValue toRecord(const AnyValue& v) {
    if (v.isEmpty()) return RecordValue::empty();
    return v.isText() ? RecordValue::ofText(v.text()) : RecordValue::ofNumber(v.number());
}
RecordValue toRecord(const Picture& v) { return v.source.empty() ? RecordValue::empty() : RecordValue::ofText(v.source); }

// 9e15 lies just under 2 to the 53rd (9007199254740992), up to which a double holds every whole
// number exactly, so the cast to long long loses nothing. 2.5 fails the first test, NaN equals
// nothing and fails it too, and infinity fails the second.
bool isWhole(double d) { return std::floor(d) == d && std::fabs(d) < 9e15; }

// What a value of the field's kind must be; readers of files and the console
// say where the value stood.
Status mustBe(const char* what) { return Status::fail(std::string(what) + "でなければなりません"); }

Status fromRecord(Whole& out, const RecordValue& v) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    // A refusal returns before out is assigned, here and in the other overloads; writeField relies
    // on this to leave the field as it was.
    if (!n || !isWhole(*n)) return mustBe("整数");
    out = static_cast<long long>(*n);
    return Status::ok();
}
Status fromRecord(Real& out, const RecordValue& v) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    if (!n) return mustBe("数");
    out = *n;
    return Status::ok();
}
Status fromRecord(Text& out, const RecordValue& v) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    if (v.kind != RecordValue::Kind::Text) return mustBe("「\"」で囲んだ文字列");
    out = v.text;
    return Status::ok();
}
Status fromRecord(TrueFalse& out, const RecordValue& v) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    if (v.kind != RecordValue::Kind::Flag) return mustBe("#TRUE#か#FALSE#");
    out.set(v.flag);
    return Status::ok();
}
// A 1/0 flag holds 1 or 0 and nothing else.
Status fromRecord(OneZero& out, const RecordValue& v) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    if (!n || (*n != 0 && *n != 1)) return mustBe("1か0");
    out = OneZero(*n == 1 ? 1 : 0);
    return Status::ok();
}
Status fromRecord(AnyValue& out, const RecordValue& v) {
    switch (v.kind) {
    case RecordValue::Kind::Empty: out.clear(); return Status::ok();
    case RecordValue::Kind::Number: out = AnyValue(v.number); return Status::ok();
    case RecordValue::Kind::Text: out = AnyValue(v.text); return Status::ok();
    // A flag is refused, not turned into 1 or 0.
    case RecordValue::Kind::Flag: break;
    }
    return mustBe("数か文字列");
}
// A picture can be read out as its source but not set from a record, not even from an empty value.
Status fromRecord(Picture&, const RecordValue&) { return mustBe("読みこんだ絵"); }

}  // namespace

RecordValue readField(const GameState& state, const FieldRef& field) {
    // The lambda is compiled once for each pointer type in FieldRef::Member, so a new field type
    // needs a toRecord and a fromRecord overload before this builds.
    return std::visit([&](auto member) { return toRecord(state.*member); }, field.member);
}

Status writeField(GameState& state, const FieldRef& field, const RecordValue& value) {
    return std::visit([&](auto member) { return fromRecord(state.*member, value); }, field.member);
}

Result<FieldValue> fieldValue(const FieldRef& field, const RecordValue& value) {
    return std::visit(
        [&](auto member) -> Result<FieldValue> {
            using Kind = std::remove_cvref_t<decltype(std::declval<GameState&>().*member)>;
            // The conversion goes into a loose object of the field's own type, so no GameState is
            // needed; declval only names the type.
            Kind scratch;
            if (auto ok = fromRecord(scratch, value); !ok) return Result<FieldValue>::fail(ok.error());
            // fromRecord refuses every Picture, so the line above has already returned. The branch
            // is there because FieldValue has no Picture alternative and the other branch would
            // not compile.
            if constexpr (std::is_same_v<Kind, Picture>) return Result<FieldValue>::fail("");  // never taken
            else return Result<FieldValue>::ok(std::move(scratch));
        },
        field.member);
}

Status checkField(const FieldRef& field, const RecordValue& value) {
    // Does the whole conversion and drops the result, which keeps its answer and reason equal to
    // those of writeField.
    auto converted = fieldValue(field, value);
    return converted ? Status::ok() : Status::fail(converted.error());
}

void putFieldValue(GameState& state, const FieldRef& field, const FieldValue& value) {
    std::visit(
        [&](auto member) {
            using Kind = std::remove_cvref_t<decltype(std::declval<GameState&>().*member)>;
            // Picture fields are left out at compile time, as FieldValue cannot hold one. If the
            // value is of another type than the field, get_if gives null and the state stays as it
            // is, with no error.
            if constexpr (!std::is_same_v<Kind, Picture>) {
                // A copy into the field's own string keeps its storage: no allocation.
                if (const Kind* v = std::get_if<Kind>(&value)) state.*member = *v;
            }
        },
        field.member);
}

}  // namespace kestrava
