/*
 * Turns a stored exception into readable text by rethrowing it and catching it by type.
 */
#include "engine/core/failure.h"

namespace engine {

std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace engine
