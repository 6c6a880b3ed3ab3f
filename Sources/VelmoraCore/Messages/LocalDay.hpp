// Calendar days in the process's current time zone, "yyyy-MM-dd", as prompts
// and tool digests write them. The zone is read once, when the value is made.
#pragma once

#include <memory>
#include <string>

#include <unicode/uversion.h>

#include "Model/Date.hpp"

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace velmora {

class LocalDay {
public:
    LocalDay();
    ~LocalDay();
    LocalDay(const LocalDay&) = delete;
    LocalDay& operator=(const LocalDay&) = delete;

    std::string operator()(Date date) const;

private:
    std::unique_ptr<icu::TimeZone> zone_;
};

}  // namespace velmora
