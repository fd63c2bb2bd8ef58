/*
 * Splits a line at its commas without copying text; an empty line gives one empty field, and "a,"
 * gives two.
 */
#include "app/simulate/CsvFields.h"

namespace app {

std::vector<std::string_view> CsvFields(std::string_view line) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        parts.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace app
