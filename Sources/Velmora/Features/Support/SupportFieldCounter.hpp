// A length counter under a field's label: its text ("3,201 / 4,000") and
// whether the text is over the field's limit.
#pragma once

#include <QString>

namespace velmora {

struct SupportFieldCounter {
    QString text;
    bool over = false;
    bool operator==(const SupportFieldCounter&) const = default;
};

}  // namespace velmora
