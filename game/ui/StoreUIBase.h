#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Object.h"

// The common base of every view the store screen creates, so the screen can have all of them set
// themselves up again after a purchase.
class StoreUIBase : public engine::Cloneable<StoreUIBase> {
public:
    ~StoreUIBase() override = default;
    // A purchase happened somewhere in the store.
    virtual void OnRefresh() {}

    // True for a text that is empty or only white space.
    static bool IsBlank(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    }
};
