// A read of the index that a test makes itself on the GUI thread, to set up
// or to look at what the application stored: the application's check lets
// it pass, and only it.
#pragma once

#include "State/GuiThreadReadCheck.hpp"

namespace velmora::test {

template <class Read>
auto ownRead(Read read) {
    const GuiThreadReadCheck::Allowance allowance;
    return read();
}

}  // namespace velmora::test
