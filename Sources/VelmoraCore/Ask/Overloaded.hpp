// One visitor made of several lambdas, for std::visit over the tagged values
// of the Ask filters (clauses, opened rules).
#pragma once

namespace velmora {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace velmora
