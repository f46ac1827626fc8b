// The training dummies of the item box: each is an item that, used, starts a
// sparring battle against itself.
#pragma once

#include <string_view>

#include "data/opponent.h"

namespace kestrava {

struct TrainingDummy {
    OpponentRow row;  // row.name is the item's name
    long long rank;
};

// The dummy that the item of this name is, or nullptr.
const TrainingDummy* findTrainingDummy(std::string_view item);

}  // namespace kestrava
