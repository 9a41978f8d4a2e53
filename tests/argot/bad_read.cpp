// A read by position whose id or type is wrong does not compile, and the
// compiler's message names the mistake: -DCASE_<mistake> picks one.
#include <cstdint>
#include <string>

#include "argot/decl/decl.hpp"
#include "argot/parse/match.hpp"

namespace {

constexpr argot::Arg count_args[] = {
    argot::Arg::positional("n").with_type(argot::ValueType::U64).make_required(),
};
constexpr argot::Command count{.name = "count", .args = count_args};

#if defined(CASE_no_argument_has_this_id)
constexpr argot::ArgRef<std::uint64_t> n{count, "m"};
#elif defined(CASE_the_argument_holds_values_of_another_type)
constexpr argot::ArgRef<std::uint32_t> n{count, "n"};
#else
constexpr argot::ArgRef<std::uint64_t> n{count, "n"};
#endif

}  // namespace

int main() {
    return static_cast<int>(n.index());
}
