// The order in which the file manager lists names: case-insensitive, accents
// after their base letters, digit runs compared by value ("file 9" before
// "file 10"). It uses the ICU collator of the process's locale (the root order
// under the POSIX locale) at secondary strength with numeric collation; when
// ICU cannot make one, names compare by their bytes.
// One object may be used by one thread at a time; make one per sort.
#pragma once

#include <memory>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace velmora {

class NaturalOrder {
public:
    NaturalOrder();
    ~NaturalOrder();
    NaturalOrder(const NaturalOrder&) = delete;
    NaturalOrder& operator=(const NaturalOrder&) = delete;

    // Negative when a sorts first, 0 when the two compare as equal, positive otherwise.
    int compare(std::string_view a, std::string_view b) const;
    bool less(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace velmora
