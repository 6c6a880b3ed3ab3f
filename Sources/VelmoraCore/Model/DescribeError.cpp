/*
 * Rethrows the held error, which must not be null, so that the catch clauses can sort it by type.
 */
#include "Model/DescribeError.hpp"

namespace velmora {

std::string describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "An unknown error occurred.";
    }
}

}  // namespace velmora
