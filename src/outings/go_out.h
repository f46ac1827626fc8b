// GoOut: the outing map. Fifteen places in a grid of three by five, each
// shown once its place flag is set; the home town is always there.
#pragma once

#include <array>
#include <memory>

#include "ui/screen.h"

namespace kestrava {

class GoOut : public Screen {
public:
    explicit GoOut(Game& game);
    void opening() override;

    Label Heading{*this, "Heading", {16, 10, 476, 24}, "どこへ出かけますか？"};
    // The fifteen place buttons, named and captioned from the place table.
    std::array<std::unique_ptr<Button>, 15> places;
    Button ToTheHome{*this, "ToTheHome", {16, 244, 476, 32}, "キャンセル"};
};

}  // namespace kestrava
