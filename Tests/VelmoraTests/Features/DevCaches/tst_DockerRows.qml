// The Docker panel's disk-image meter and rows on given figures: the meter's
// sizes, track and legend at the edges (allocated above the file size, no
// prunable part, more prunable than on disk), its follow-up line before and
// after measuring, and the part and whole-image rows' lines, pills, sizes and
// review column.
import QtQuick
import QtTest
import Velmora.Design
import Velmora.Features.DevCaches

Item {
    id: top
    width: 820
    height: 400

    Component { id: meterComponent; DiskImageMeter { width: 600 } }
    Component { id: partComponent; DockerPartRow { width: 800 } }
    Component { id: wholeComponent; WholeImageRow { width: 800 } }
    Component { id: spyComponent; SignalSpy { signalName: "review" } }

    TestCase {
        name: "DockerRows"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name) return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found) return found
            }
            return null
        }
        function meter(apparent, allocated, prunable, followUp) {
            return createTemporaryObject(meterComponent, top, {
                image: { apparentBytes: apparent, allocatedBytes: allocated }, prunable: prunable,
                followUp: followUp === undefined ? null : followUp })
        }
        function segmentValues(track) {
            return track.segments.map(segment => segment.value)
        }

        function test_allocatedAboveTheFileSizeFillsTheTrack() {
            const shown = meter(1e9, 2e9, 0)
            compare(find(shown, "meterOnDisk").text, "2.00 GB")
            compare(find(shown, "meterFileSize").text, "File size 2.00 GB")
            const track = find(shown, "meterTrack")
            compare(track.scale, 2e9)
            compare(segmentValues(track), [2e9, 0])
            compare(find(shown, "legendNeverWritten").text, "Never written 0 B")
        }

        function test_noPrunablePartHidesItsLegend() {
            const shown = meter(64e9, 10e9, 0)
            verify(!find(shown, "legendPrune").visible)
            compare(find(shown, "legendInUse").text, "In use 10.00 GB")
            compare(find(shown, "legendNeverWritten").text, "Never written 54.00 GB")
        }

        function test_morePrunableThanOnDiskIsAllPrunable() {
            const shown = meter(64e9, 10e9, 30e9)
            verify(find(shown, "legendPrune").visible)
            compare(find(shown, "legendPrune").text, "Docker can prune 10.00 GB")
            compare(find(shown, "legendInUse").text, "In use 0 B")
            compare(segmentValues(find(shown, "meterTrack")), [0, 10e9])
        }

        function test_theFollowUpLine_data() {
            return [
                { tag: "none", followUp: null, shown: false },
                { tag: "nothing yet", followUp: { baseline: 5e9, current: 5e9, measuring: true }, shown: true,
                  pill: "Measuring", tone: "blue", text: "Nothing back on the computer yet", color: "fg2" },
                { tag: "nothing at all", followUp: { baseline: 5e9, current: 5e9, measuring: false }, shown: true,
                  pill: "Measured", tone: "grey", text: "No space back on the computer yet", color: "fg2" },
                { tag: "grown", followUp: { baseline: 5e9, current: 6e9, measuring: false }, shown: true,
                  pill: "Measured", tone: "grey", text: "No space back on the computer yet", color: "fg2" },
                { tag: "one byte", followUp: { baseline: 5e9, current: 5e9 - 1, measuring: true }, shown: true,
                  pill: "Measuring", tone: "blue", text: "1 B back on the computer", color: "okText" },
            ]
        }
        function test_theFollowUpLine(data) {
            const shown = meter(64e9, 10e9, 0, data.followUp)
            compare(find(shown, "meterFollowUp").visible, data.shown)
            if (!data.shown) return
            const pill = find(shown, "followUpPill")
            compare(pill.text, data.pill)
            compare(pill.tone, data.tone)
            const line = find(shown, "followUpText")
            compare(line.text, data.text)
            verify(Qt.colorEqual(line.color, Theme.colors[data.color]))
        }

        function test_aVolumesPartThatLosesData() {
            const row = createTemporaryObject(partComponent, top, {
                kind: "volumes", entry: { totalCount: 4, active: 1, sizeBytes: 3e9, reclaimableBytes: 2e9 },
                record: { path: "docker://volumes" }, hasScan: true })
            const detail = find(row, "partDetail")
            compare(detail.text, "Data in them is lost")
            verify(Qt.colorEqual(detail.color, Theme.colors.dangerText))
            compare(find(row, "partPill").text, "destructive")
            compare(find(row, "partPill").tone, "danger")
            compare(row.figures.infoParagraphs.length, 2)
            const spy = createTemporaryObject(spyComponent, top, { target: row })
            const review = find(row, "partReview")
            verify(review.visible)
            mouseClick(review)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0].path, "docker://volumes")
        }

        function test_aPartWithNothingToGo() {
            const row = createTemporaryObject(partComponent, top, {
                kind: "build-cache", entry: { totalCount: 3, active: 3, sizeBytes: 1e9, reclaimableBytes: 0 },
                hasScan: true })
            verify(Qt.colorEqual(find(row, "partSize").color, Theme.colors.fg3))
            compare(find(row, "partTrack").segments[0].value, 0)
            compare(find(row, "partPill").text, "auto")
            compare(find(row, "partPill").tone, "ok")
            verify(!find(row, "partReview").visible)
            const text = find(row, "partReviewText")
            compare(text.text, "Nothing to remove")
            compare(text.help, "")
        }

        function test_aPartWithoutAScanAsksForOne() {
            const row = createTemporaryObject(partComponent, top, {
                kind: "images", entry: { totalCount: 9, active: 2, sizeBytes: 8e9, reclaimableBytes: 6e9 },
                hasScan: false })
            compare(find(row, "partPill").text, "confirm")
            compare(find(row, "partPill").tone, "warn")
            verify(Qt.colorEqual(find(row, "partSize").color, Theme.colors.fg))
            compare(find(row, "partSize").text, "6.00 GB")
            compare(find(row, "partOf").text, "of 8.00 GB")
            const text = find(row, "partReviewText")
            compare(text.text, "Scan first")
            compare(text.help, "Reclaim plans need a scan of your home folder.")
        }

        function test_theWholeImageRow() {
            const bare = createTemporaryObject(wholeComponent, top, { record: { sizeBytes: 40e9, safety: "odd" } })
            compare(find(bare, "wholeTitle").text, "Prune everything unused")
            compare(find(bare, "wholeCommand").text, "docker system prune -a --volumes")
            compare(find(bare, "wholePill").text, "confirm")
            compare(find(bare, "wholeSize").text, "40.00 GB")
            compare(find(bare, "wholeInfo").title, "Docker.raw")
            compare(find(bare, "wholeInfo").paragraphs.length, 1)
            const noted = createTemporaryObject(wholeComponent, top, {
                record: { sizeBytes: 40e9, safety: "destructive", note: "Docker is not running." } })
            compare(find(noted, "wholePill").tone, "danger")
            compare(find(noted, "wholeInfo").paragraphs[0], "Docker is not running.")
            compare(find(noted, "wholeInfo").paragraphs.length, 2)
            compare(find(noted, "wholeInfo").paragraphs[1], find(bare, "wholeInfo").paragraphs[0])
        }
    }
}
