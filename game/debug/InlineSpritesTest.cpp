/*
 * Joins the icons of both tables into one text on waking and shows it if a label is set.
 */
#include "game/debug/InlineSpritesTest.h"

#include <string>

#include "game/mission/Consts.h"

void InlineSpritesTest::Awake() {
    std::string text;
    for (const auto& [currency, icon] : Consts::InlineIcons) text += icon + " l ";
    for (const auto& [currency, icon] : Consts::InlineKeyFragmentIcons) text += icon + " l ";
    if (Text) Text->SetText(text);
}
