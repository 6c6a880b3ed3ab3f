// How much of what a reclaim removed has come back since: a warning pill,
// the long line with the day or, compact, the size only; the tooltip always
// names the day.
import QtQuick
import Velmora.Features.Reclaim

HelpPill {
    property double cameBackBytes: 0
    // Milliseconds since 1970 of the clean.
    property double since: 0
    property bool compact: false
    tone: "warn"
    systemImage: "arrow.counterclockwise"
    text: LedgerTexts.regrowthText(cameBackBytes, since, compact)
    help: LedgerTexts.regrowthHelp(cameBackBytes, since)
}
