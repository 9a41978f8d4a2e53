/*
 * Supplies the default file read, which refuses every path with a cause.
 */
#include "argot/run/system.hpp"

namespace argot {

FileContents System::read_file(std::string_view /*path*/, std::size_t /*max_bytes*/) const {
    return ReadFailure{.cause = "this system reads no files"};
}

}  // namespace argot
