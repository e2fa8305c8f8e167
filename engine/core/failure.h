#pragma once
// The text that reports a caught exception: what() of a standard exception,
// a fixed phrase for anything else thrown (a number, a text, a foreign type).
#include <exception>
#include <string>

namespace engine {

std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
