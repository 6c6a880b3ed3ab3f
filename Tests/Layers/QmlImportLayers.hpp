// Checks that QML imports point down the layers of Sources/Layers.txt, as the
// includes do: every `import Velmora.<Path>` line of a QML file under the
// sources, and every module a `qt_add_qml_module` call declares it imports,
// must name a module of the same layer or of a lower one; so must every file
// a C++ file under the sources loads by its resource URL (a string
// "qrc:/Velmora/Design/Components/Card.qml" uses Velmora/Design). A module's URI names
// its folder (Velmora.Features.Overview is Velmora/Features/Overview); a URI
// whose folder lies in no listed layer is not checked. The modules a build
// generates are checked the same way, from the `import` and `depends` lines of
// their qmldir files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "IncludeLayers.hpp"

namespace velmora::test {

// Every climbing import of a QML file, every climbing declared import of a
// module and every climbing resource URL of a C++ file under `sources`;
// `include` holds the imported URI or the URL.
std::vector<LayerViolation> checkQmlImportLayers(const std::filesystem::path& sources,
                                                 const std::vector<std::string>& order);

// Every climbing `import`, `optional import`, `default import` or `depends`
// line of the qmldir files under `qmlRoot` (a build's QML import folder, where
// Velmora/Design/qmldir declares the module Velmora.Design); `file` names the
// qmldir relative to `qmlRoot`, `include` the imported URI. A qmldir whose
// `module` line does not name its own folder is a violation too.
std::vector<LayerViolation> checkQmldirLayers(const std::filesystem::path& qmlRoot,
                                              const std::vector<std::string>& order);

}  // namespace velmora::test
