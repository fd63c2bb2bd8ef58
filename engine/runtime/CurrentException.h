#pragma once

#include <string>

namespace engine {

// "Type: what()" of the exception being handled, for exception log entries (engine internal). Call
// only inside a catch block.
std::string DescribeCurrentException();

}  // namespace engine
