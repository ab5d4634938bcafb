/*
 * Checks texts for white space and formats the client version from two constants.
 */
#include "game/debug/ReportText.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/mission/Consts.h"

namespace ReportText {

bool IsBlank(std::string_view text) {
    // An empty range satisfies all_of, which is why empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    });
}

std::string ClientVersion() { return engine::Format("{0}.{1}", Consts::ClientVersionNumber, Consts::ClientMinorVersion); }

}  // namespace ReportText
