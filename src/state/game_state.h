// GameState: the one record of everything the game knows. Screens read and
// write its fields directly; it is the only channel between screens.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "media/picture.h"
#include "state/record_format.h"
#include "state/result.h"
#include "state/values.h"

namespace kestrava {

struct GameState {
#define FIELD(kind, name) kind name;
#include "state/game_state_fields.inc"
#undef FIELD
};

// One entry of the name table: a field's name and where it lives.
struct FieldRef {
    using Member = std::variant<Whole GameState::*, Real GameState::*, Text GameState::*, TrueFalse GameState::*,
                                OneZero GameState::*, AnyValue GameState::*, Picture GameState::*>;
    std::string_view name;
    Member member;
};

const std::vector<FieldRef>& gameStateFields();
const FieldRef* findField(std::string_view name);

// A field as a value of the record format (a picture reads as its source).
RecordValue readField(const GameState& state, const FieldRef& field);
// Sets a field from a value of the record format; a value of the wrong kind
// is refused and the field keeps what it held. The reason says what the value
// must be ("整数でなければなりません").
Status writeField(GameState& state, const FieldRef& field, const RecordValue& value);
// Whether writeField would take the value, with the same reason, without
// touching any state.
Status checkField(const FieldRef& field, const RecordValue& value);

// A field's value held apart from any state, in the field's own kind, for a
// reader that fills the same fields again and again and converts only once.
using FieldValue = std::variant<Whole, Real, Text, TrueFalse, OneZero, AnyValue>;
// The value writeField would store, or its reason for refusing it.
Result<FieldValue> fieldValue(const FieldRef& field, const RecordValue& value);
// Stores a value that fieldValue gave for the same field.
void putFieldValue(GameState& state, const FieldRef& field, const FieldValue& value);

}  // namespace kestrava
