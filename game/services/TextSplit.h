#pragma once

#include <string>
#include <vector>

namespace Orvex {

// The pieces of `text` between each `separator`, empty ones included: "a;;b" gives "a", "", "b".
std::vector<std::string> SplitText(const std::string& text, char separator);

}  // namespace Orvex
