/*
 * Splits text at a separator character; n separators give n + 1 pieces.
 */
#include "game/services/TextSplit.h"

namespace Orvex {

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator: "a;" ends with "", and empty text gives one empty piece.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace Orvex
