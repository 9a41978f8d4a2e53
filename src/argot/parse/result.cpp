#include "argot/parse/result.hpp"

#include <variant>

namespace argot {

// What std::get throws for the alternative a variant does not hold, which a
// Result held until it became a union of its own.
void throw_bad_result_access() {
    throw std::bad_variant_access();
}

}  // namespace argot
