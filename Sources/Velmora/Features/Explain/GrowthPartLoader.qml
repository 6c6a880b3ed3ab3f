// The loader of a part of the growth explanation (its summary line, its
// answer ladder), drawn in more than one place. It holds the explanation's
// controller; the part reaches it as its parent.
import QtQuick
import Velmora.Features.Explain

Loader {
    property ExplainGrowthController controller
}
