#pragma once

#include "EmittedPreset.h"

#include <QList>
#include <QString>

namespace passbake {

// The preset's render graph as a Graphviz digraph: a node per pass, the source
// image as a node of its own and an edge per sampled input, labelled with its
// binding index. A pass's label gives its index and name, its format, its
// output size in words ("Absolute 640×480", "Viewport 1×1", "Source 1×1", or
// "Source 3×3 of pass 0" when it scales from an earlier pass; scale factors
// with at most six significant digits, without trailing zeros), its slots and
// its role.
QString presetGraphDot(const EmittedPreset &preset);

} // namespace passbake
