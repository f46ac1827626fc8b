#include "state/game_state.h"

#include <cmath>
#include <string>

namespace kestrava {

const std::vector<FieldRef>& gameStateFields() {
    static const std::vector<FieldRef> table = {
#define FIELD(kind, name) {#name, &GameState::name},
#include "state/game_state_fields.inc"
#undef FIELD
    };
    return table;
}

const FieldRef* findField(std::string_view name) {
    for (const auto& f : gameStateFields())
        if (f.name == name) return &f;
    return nullptr;
}

namespace {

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

bool isWhole(double d) { return std::floor(d) == d && std::fabs(d) < 9e15; }

Status wrongKind(std::string_view field, const char* expected) {
    return Status::fail(std::string(field) + " expects " + expected);
}

Status fromRecord(Whole& out, const RecordValue& v, std::string_view name) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    if (!n || !isWhole(*n)) return wrongKind(name, "a whole number");
    out = static_cast<long long>(*n);
    return Status::ok();
}
Status fromRecord(Real& out, const RecordValue& v, std::string_view name) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    if (!n) return wrongKind(name, "a number");
    out = *n;
    return Status::ok();
}
Status fromRecord(Text& out, const RecordValue& v, std::string_view name) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    if (v.kind != RecordValue::Kind::Text) return wrongKind(name, "a text");
    out = v.text;
    return Status::ok();
}
Status fromRecord(TrueFalse& out, const RecordValue& v, std::string_view name) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    if (v.kind != RecordValue::Kind::Flag) return wrongKind(name, "#TRUE# or #FALSE#");
    out.set(v.flag);
    return Status::ok();
}
Status fromRecord(OneZero& out, const RecordValue& v, std::string_view name) {
    if (v.kind == RecordValue::Kind::Empty) { out.clear(); return Status::ok(); }
    auto n = v.asNumber();
    if (!n || !isWhole(*n)) return wrongKind(name, "1 or 0");
    out = OneZero(static_cast<int>(*n));
    return Status::ok();
}
Status fromRecord(AnyValue& out, const RecordValue& v, std::string_view name) {
    switch (v.kind) {
    case RecordValue::Kind::Empty: out.clear(); return Status::ok();
    case RecordValue::Kind::Number: out = AnyValue(v.number); return Status::ok();
    case RecordValue::Kind::Text: out = AnyValue(v.text); return Status::ok();
    case RecordValue::Kind::Flag: break;
    }
    return wrongKind(name, "a number or a text");
}
Status fromRecord(Picture&, const RecordValue&, std::string_view name) {
    return Status::fail(std::string(name) + " holds a picture and is set by loading one");
}

}  // namespace

RecordValue readField(const GameState& state, const FieldRef& field) {
    return std::visit([&](auto member) { return toRecord(state.*member); }, field.member);
}

Status writeField(GameState& state, const FieldRef& field, const RecordValue& value) {
    return std::visit([&](auto member) { return fromRecord(state.*member, value, field.name); }, field.member);
}

}  // namespace kestrava
